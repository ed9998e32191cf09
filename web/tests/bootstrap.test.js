// The module's bootstrap of a data file's groups against what tandelo-calc compare --data and
// groups --data write with --bootstrap for the same file and options (fixtures/bootstrap/make.sh
// wrote them): every report, the resampled rows and rotated B byte for byte, the tables for a
// paper, the view's intervals, and the faults a user meets named by their field.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { assertSameTable, calc, loadApi, root } = require('./module_support.js');

const dataDir = path.join(root, 'tests', 'cli', 'data', 'efa');
const survey = new Uint8Array(fs.readFileSync(path.join(dataDir, 'survey.csv')));
const expected = (name) => fs.readFileSync(path.join(__dirname, 'fixtures', 'bootstrap', name));

// Each case of make.sh by the page's keys.
const data = { variables: 'v1-v6', factors: '2' };
const cases = {
  'by-sex': { every: false, settings: { ...data, groupBy: 'sex', rotation: 'procrustes', bootstrap: '20', seed: '3' } },
  'by-site-oblique': { every: false, settings: { ...data, groupBy: 'site', groups: 'south,north', method: 'ml',
    rotation: 'oblique-target', bootstrap: '15', level: '.9', seed: '8' } },
  'by-site': { every: true, settings: { ...data, groupBy: 'site', bootstrap: '12', flagThreshold: '.05', seed: '5' } },
};

const run = (api, { settings, every }) => api.bootstrapData(survey, 'survey.csv', settings, every);

test('every file of a bootstrap is what tandelo-calc writes', async () => {
  const api = await loadApi();
  for (const [name, request] of Object.entries(cases)) {
    const view = run(api, request);
    assert.equal(view.ok, true, `${name}: ${view.problem}`);
    for (const format of ['text', 'csv', 'json', 'markdown']) {
      assert.ok(Buffer.from(view.exports[format]).equals(expected(`${name}.${format}`)), `${name}.${format} differs`);
    }
    assert.ok(Buffer.from(view.exports.rows).equals(expected(`${name}-rows.csv`)), `${name}: the rows differ`);
    assert.equal('rotated' in view.exports, !request.every, name);
  }
  const view = run(api, cases['by-sex']);
  assert.ok(Buffer.from(view.exports.rotated).equals(expected('by-sex-rotated.csv')), 'rotated B differs');
});

test('each table for a paper of a bootstrap is what tandelo-calc writes', async () => {
  const api = await loadApi();
  const views = { compare: run(api, cases['by-sex']), groups: run(api, cases['by-site']) };
  const args = {
    compare: ['compare', '--data', 'survey.csv', '--variables', 'v1-v6', '--factors', '2', '--group-by', 'sex',
      '--rotate', 'procrustes', '--bootstrap', '20', '--seed', '3'],
    groups: ['groups', '--data', 'survey.csv', '--variables', 'v1-v6', '--factors', '2', '--group-by', 'site',
      '--bootstrap', '12', '--flag-threshold', '.05', '--seed', '5'],
  };
  for (const { key } of api.tables().tableFiles) {
    for (const command of ['compare', 'groups']) {
      const native = execFileSync(path.resolve(calc), [...args[command], '--format', key],
        { cwd: dataDir, stdio: ['ignore', 'pipe', 'pipe'] });
      assertSameTable(views[command].exports[key], native, key, command);
    }
  }
});

test('the view gives each group\'s intervals, failures, flagged loadings and pictures as the report does', async () => {
  const api = await loadApi();
  const view = run(api, cases['by-sex']);
  const text = expected('by-sex.text').toString('utf8');
  const { bootstrap } = view;
  assert.deepEqual(view.groups, [{ label: '1', cases: 120 }, { label: '2', cases: 118 }]);
  for (const sentence of [bootstrap.replicates, bootstrap.starts, bootstrap.quantile, bootstrap.note]) {
    assert.ok(text.includes(sentence), sentence);
  }
  const [men, women] = bootstrap.groups;
  assert.ok(text.includes(`${women.title}: ${women.used}`));
  assert.match(women.used, /19 of 20 replicates used; 1 failed and was left out: 1 Heywood case/);
  // Each factor's row and the whole: the rc, its interval and both verdicts, as the report's table.
  for (const group of [men, women]) {
    assert.deepEqual(group.factors.rows, ['MR1', 'MR2', 'whole']);
    for (const [r, name] of group.factors.rows.entries()) {
      const [rc, low, high, verdict, verdictLow] = group.factors.cells[r].map((cell) => cell.text);
      const line = new RegExp(`^${name} +\\${rc} +\\${low} +\\${high} +${verdict} +${verdictLow}$`, 'm');
      assert.match(text, line, `${group.title}, ${name}`);
    }
    assert.equal(group.variables.rows.length, 6);
    assert.match(group.pictureLight, /^<\?xml|^<svg/);
    assert.notEqual(group.pictureLight, group.pictureDark);
    assert.equal(group.described.length, 3);
  }
  assert.deepEqual(men.flagged.rows, ['v2']);
  assert.deepEqual(men.flagged.cells[0].map((cell) => cell.text), ['MR2', '0.674', '0.190', '0.113', '0.295']);
  assert.deepEqual(men.flagged.cells[0].map((cell) => cell.words), [true, false, false, false, false]);
  assert.deepEqual(women.flagged.rows, []);
  assert.match(women.flagged.caption, /from 0: none$/);
  assert.equal(men.flagged.caption, 'Flagged loadings: rotated minus target, its interval wholly beyond 0.1 from 0');
  assert.equal(men.factors.caption, 'Each factor\'s rc with its 95% interval');
  // Without replicates the comparison alone, and no rows.
  const plain = run(api, { every: false, settings: { ...cases['by-sex'].settings, bootstrap: '0' } });
  assert.equal(plain.ok, true, plain.problem);
  assert.equal(plain.bootstrap, null);
  assert.equal('rows' in plain.exports, false);
});

test('a setting the bootstrap cannot take is named by its field', async () => {
  const api = await loadApi();
  const pair = cases['by-sex'].settings;
  const faults = [
    [{ ...pair, groupBy: '' }, false, 'groupBy', /Grouping column/],
    [{ ...pair, groupBy: 'site' }, false, 'groups', /two groups are compared; the data has 3 \(east, north, south\)/],
    [{ ...pair, rotation: 'none' }, false, 'rotation', /each replicate is rotated/],
    [{ ...pair, level: '1' }, false, 'level', /is not below 1/],
    [{ ...pair, n: '200' }, false, 'n', /not a correlation matrix/],
    [{ ...pair, bootstrap: '0', level: '.9' }, false, 'level', /belongs to the bootstrap/],
    // The groups' labels are known once the data is read: said, with no field to go to.
    [{ ...cases['by-site'].settings, target: 'west' }, true, undefined, /no group is labelled 'west'/],
  ];
  for (const [settings, every, field, problem] of faults) {
    const view = api.bootstrapData(survey, 'survey.csv', settings, every);
    assert.equal(view.ok, false, field);
    assert.equal(view.field, field, view.problem);
    assert.match(view.problem, problem);
  }
});

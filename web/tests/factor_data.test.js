// The module's analyses of raw data against what tandelo-calc efa and parallel print for the
// same file and options: the reports byte for byte, each group's loadings and Phi as
// --solutions-out writes them, and the faults. The expected outputs are saved beside the
// other fixtures (fixtures/efa/make.sh wrote them with a native tandelo-calc).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { loadApi, root, calc, zipParts } = require('./module_support.js');

const expected = path.join(__dirname, 'fixtures', 'efa');
const saved = (name) => fs.readFileSync(path.join(expected, name));
const survey = new Uint8Array(fs.readFileSync(path.join(root, 'tests', 'cli', 'data', 'efa', 'survey.csv')));

// Each case's settings by the rows' keys, as the options of fixtures/efa/make.sh give them.
const cases = [
  { call: 'factorData', fixture: 'by-sex', settings: { factors: '2', variables: 'v1-v6', groupBy: 'sex' } },
  { call: 'factorData', fixture: 'by-site', settings: { factors: '2', method: 'ml', rotate: 'varimax',
    variables: 'v1-v6', groupBy: 'site', groups: 'south,north', missing: 'pairwise', starts: '5', seed: '9' } },
  { call: 'parallelData', fixture: 'parallel', settings: { variables: 'v1-v6', groupBy: 'sex', simulations: '30',
    seed: '4' } },
];

test('every report of the data analyses is what tandelo-calc writes', async () => {
  const api = await loadApi();
  for (const { call, fixture, settings } of cases) {
    const view = api[call](survey, 'survey.csv', settings);
    assert.equal(view.ok, true, view.problem);
    for (const format of ['text', 'csv', 'json']) {
      assert.ok(Buffer.from(view.reports[format]).equals(saved(`${fixture}.${format}`)),
        `${fixture}.${format}: the page's bytes differ from the command's`);
    }
  }
});

test('each table for a paper of a factor analysis is what tandelo-calc efa writes', async () => {
  const { execFileSync } = require('node:child_process');
  const api = await loadApi();
  const view = api.factorData(survey, 'survey.csv', { ...cases[0].settings, decimals: '3', cutoff: '.4' });
  assert.equal(view.ok, true, view.problem);
  for (const { key } of api.tables().tableFiles) {
    const native = execFileSync(path.resolve(calc), ['efa', 'survey.csv', '--factors', '2', '--variables', 'v1-v6',
      '--group-by', 'sex', '--decimals', '3', '--salience', '.4', '--format', key],
    { cwd: path.join(root, 'tests', 'cli', 'data', 'efa'), stdio: ['ignore', 'pipe', 'pipe'] });
    const page = Buffer.from(view.reports[key]);
    if (['docx', 'odt'].includes(key)) {
      const parts = (archive) => zipParts(archive).map((part) => [part.name, part.bytes.toString('utf8')]);
      assert.deepEqual(parts(page), parts(native), key);
    } else {
      assert.ok(page.equals(native), `${key}: the page's table differs from the command's`);
    }
  }
  // A parallel analysis has no table.
  assert.deepEqual(Object.keys(api.parallelData(survey, 'survey.csv', cases[2].settings).reports), ['csv', 'json', 'text']);
});

test('each group\'s solution is what --solutions-out writes, for Compare Solutions to read', async () => {
  const api = await loadApi();
  const view = api.factorData(survey, 'survey.csv', cases[0].settings);
  assert.deepEqual(view.groups.map((group) => [group.label, group.cases, group.variables, group.factors]),
    [['1', 120, 6, 2], ['2', 118, 6, 2]]);
  for (const [k, group] of view.groups.entries()) {
    assert.equal(group.loadings, saved(`by-sex-group-${k + 1}.csv`).toString('utf8'));
    assert.equal(group.phi, saved(`by-sex-group-${k + 1}-phi.csv`).toString('utf8'));
    assert.equal(api.readSolution(group.loadings, group.label).size, '6 variables × 2 factors');
  }
  // An orthogonal rotation has no factor correlations.
  assert.deepEqual(api.factorData(survey, 'survey.csv', cases[1].settings).groups.map((group) => group.phi), ['', '']);
});

test('the parallel analysis gives each group its suggestion and scree picture, light and dark', async () => {
  const api = await loadApi();
  const view = api.parallelData(survey, 'survey.csv', cases[2].settings);
  assert.equal(view.mostSuggested, 2);
  for (const group of view.groups) {
    assert.equal(group.suggested, 2);
    assert.match(group.screeLight, new RegExp(`<title>Parallel analysis: ${group.label}</title>`));
    assert.notEqual(group.screeLight, group.screeDark);
  }
});

test('a fault comes back as the command line words it, a setting\'s named by its label', async () => {
  const api = await loadApi();
  const fault = api.factorData(survey, 'survey.csv', { factors: '2', groupBy: 'region' });
  assert.deepEqual(fault, { ok: false, problem: saved('no-such-column.stderr').toString('utf8').trimEnd() });
  assert.deepEqual(api.factorData(survey, 'survey.csv', { factors: '', variables: 'v1-v6' }), { ok: false,
    problem: 'Factors: give the number of factors to extract (parallel analysis suggests one)', field: 'factors' });
  assert.equal(api.parallelData(survey, 'survey.csv', { simulations: '0' }).field, 'simulations');
  // The page's build reads no statistics package's file, and says so.
  assert.equal(api.tables().statisticsFiles, false);
  assert.match(api.factorData(new Uint8Array([1, 2, 3]), 'survey.sav', { factors: '1' }).problem,
    /^survey\.sav: SPSS, Stata and SAS files cannot be read here/);
});

// The module's comparison of many groups against the files tandelo-calc groups wrote for them
// (fixtures/groups/make.sh): the four groups the Compare Groups window's tests open, toward
// their consensus and toward one group; every report and the picture byte for byte, the
// window's tables, the faults a user meets named by their field and group, and the consensus
// as a loading file for Compare Solutions.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { assertSameTable, calc, loadApi, root } = require('./module_support.js');

const data = path.join(root, 'tests', 'cli', 'data', 'four_groups');
const expected = (name) => fs.readFileSync(path.join(__dirname, 'fixtures', 'groups', name));
const labels = ['north', 'south', 'east', 'west'];
const group = (label, subjects) => ({ text: fs.readFileSync(path.join(data, `${label}.csv`), 'utf8'), source: `${label}.csv`,
  label, subjects });
const groupsOf = (subjects) => labels.map((label, g) => group(label, subjects[g]));

// Each case of make.sh by the page's texts.
const cases = {
  consensus: { groups: groupsOf(['210', '185', '240', '160']), settings: { cutoff: '.30', permutations: '999' } },
  'toward-south': { groups: groupsOf(['210', '', '240', '160']),
    settings: { target: 'south', flagThreshold: '.05', permutations: '99', seed: '3' } },
};

test('every export of a comparison of groups is what tandelo-calc groups wrote', async () => {
  const api = await loadApi();
  for (const [name, request] of Object.entries(cases)) {
    const view = api.compareGroups(request);
    assert.equal(view.ok, true, `${name}: ${view.problem}`);
    assert.deepEqual(Object.keys(view.exports).sort(),
      ['csv', 'docx', 'html', 'json', 'latex', 'markdown', 'odt', 'svg', 'text']);
    for (const format of ['text', 'csv', 'json', 'svg']) {
      assert.ok(Buffer.from(view.exports[format]).equals(expected(`${name}.${format}`)), `${name}.${format} differs`);
    }
  }
});

// The tables for a paper against tandelo-calc groups run beside the files, with the decimals
// asked for.
test('every table for a paper of a comparison of groups is what tandelo-calc groups writes', async () => {
  const { execFileSync } = require('node:child_process');
  const api = await loadApi();
  const view = api.compareGroups({ ...cases.consensus, settings: { ...cases.consensus.settings, decimals: '3' } });
  assert.equal(view.ok, true, view.problem);
  for (const { key } of api.tables().tableFiles) {
    const native = execFileSync(path.resolve(calc), ['groups', ...labels.map((label) => `${label}.csv`), '--subjects',
      '210,185,240,160', '--salience', '.30', '--permutations', '999', '--decimals', '3', '--format', key],
    { cwd: data, stdio: ['ignore', 'pipe', 'pipe'] });
    assertSameTable(view.exports[key], native, key, 'the consensus');
  }
});

test('the view holds the window\'s three tables and its summary', async () => {
  const api = await loadApi();
  const view = api.compareGroups(cases['toward-south']);
  assert.equal(view.summary, '4 groups rotated toward south; 7 variables, 3 factors');
  assert.equal(view.target, 1);
  const text = expected('toward-south.text').toString('utf8');
  // Factors: each rc with its verdict in a word, on its colour, all indices in its tooltip.
  assert.deepEqual(view.factors.columns, ['V', 'S', 'M']);
  assert.deepEqual(view.factors.rows, ['north', 'south (target)', 'east', 'west']);
  assert.equal(view.factors.cells[0][0].text, '+ .9959  equal');
  assert.match(text, /^north +\+ \.9959 {2}equal/m);
  assert.match(view.factors.cells[0][0].background, /^#[0-9a-f]{6}$/);
  assert.equal(view.factors.cells[0][0].lightText, true);
  assert.match(view.factors.cells[1][0].tooltip, /^south, V\nrc \+ 1\.000 \(equal\)\nchi-square not computed \(give both numbers of subjects\)\ns 1\.000\np permuted 0\.01$/);
  // Groups: subjects (none given for the target), whole congruence coloured, p, RMSR, flags.
  assert.deepEqual(view.groups.columns, ['Subjects', 'Whole congruence', 'p permuted', 'RMSR', 'Beyond ±1', 'Flagged cells']);
  assert.deepEqual(view.groups.cells[1].map((cell) => cell.text), ['-', '+ 1.000', '0.01', '1.77e-16', '0', '0']);
  assert.deepEqual(view.groups.cells[3].map((cell) => cell.text), ['160', '+ .9691', '0.01', '0.106', '0', '18']);
  assert.ok(view.groups.cells[3][1].background && !view.groups.cells[3][0].background);
  assert.equal(view.groups.cells[3][5].tooltip.split('\n').length, 18);
  assert.match(view.groups.cells[3][5].tooltip, /^\S.*, [VSM]: -?0\.\d{3} against -?0\.\d{3}\n/);
  // Variables: each variable's congruence in each group.
  assert.deepEqual(view.variables.columns, labels);
  assert.equal(view.variables.rows.length, 7);
  assert.ok(view.variables.cells.every((row) => row.length === 4 && row.every((cell) => /^[+-] /.test(cell.text))));
});

test('a fault names its field and its group', async () => {
  const api = await loadApi();
  const withGroup = (g, change) => ({ ...cases.consensus,
    groups: cases.consensus.groups.map((one, k) => (k === g ? { ...one, ...change } : one)) });
  const refusals = [
    [withGroup(2, { subjects: 'many' }), 'subjects', 2, /^Subjects of 'east': /],
    [withGroup(1, { label: '' }), 'labels', 1, /^Label of group 2: a label is empty/],
    [withGroup(3, { label: 'consensus' }), 'labels', 3, /'consensus' is the name of the consensus target/],
    [{ ...cases.consensus, settings: { flagThreshold: '-1' } }, 'flagThreshold', undefined, /^Flag threshold: /],
    [{ ...cases.consensus, settings: { target: 'nowhere' } }, undefined, undefined, /no group is labelled 'nowhere'/],
    [withGroup(1, { label: 'north' }), undefined, undefined, /two groups are labelled 'north'/],
    [withGroup(0, { text: ',V,S\nx,.5,oops\ny,.1,.2\n' }), undefined, undefined, /^north\.csv:2:6: 'oops' is not a number/],
    [{ groups: cases.consensus.groups.slice(0, 1) }, undefined, undefined, /needs at least 2 groups, not 1/],
    [{ groups: [{ text: '' }] }, undefined, undefined, /needs a "text", a "source", a "label" and "subjects"/],
  ];
  for (const [request, field, place, problem] of refusals) {
    const refused = api.compareGroups(request);
    assert.deepEqual([refused.ok, refused.field, refused.group], [false, field, place], JSON.stringify(refused));
    assert.match(refused.problem, problem);
    assert.equal(refused.exports, undefined);
  }
});

// What the window's double-click sends to Compare Solutions: the consensus as a loading file
// with every digit. Compared with a group after a Procrustes rotation, it gives the rc the
// comparison of groups gave.
test('the consensus comes as a loading file that Compare Solutions reads back exactly', async () => {
  const api = await loadApi();
  const groups = api.compareGroups(cases.consensus);
  assert.equal(groups.target, null);
  assert.deepEqual([groups.consensus.source, groups.consensus.subjects], ['consensus', '795']);
  const west = cases.consensus.groups[3];
  const pair = api.compare({ a: groups.consensus, b: west,
    settings: { subjectsA: groups.consensus.subjects, subjectsB: west.subjects, cutoff: '.30', rotation: 'procrustes' } });
  assert.equal(pair.ok, true, pair.problem);
  assert.deepEqual(pair.pairs.map((one) => one.rc), groups.factors.cells[3].map((cell) => cell.text.split('  ')[0]));
  assert.equal(api.compareGroups(cases['toward-south']).consensus, null);
});

// What the page's progress line says while the module's long runs go on: every report the
// module makes carries its stage's text, and a rotation's starts are told as what they rotate,
// B toward A in a comparison, the groups' factors in a factor analysis.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { root, site } = require('./module_support.js');

const survey = new Uint8Array(fs.readFileSync(path.join(root, 'tests', 'cli', 'data', 'efa', 'survey.csv')));
const fourGroups = path.join(root, 'tests', 'cli', 'data', 'four_groups');
const oblique = path.join(root, 'tests', 'solutions', 'data', 'oblique');
const file = (dir, name) => ({ text: fs.readFileSync(path.join(dir, name), 'utf8'), source: name });

// The module with its progress reports kept, as the worker hears them.
async function moduleHeard() {
  const heard = [];
  const create = require(path.join(site, 'tandelo.js'));
  const { wrap } = require(path.join(site, 'tandelo-api.js'));
  const api = wrap(await create({
    wasmBinary: fs.readFileSync(path.join(site, 'tandelo.wasm')),
    tandeloProgress: (stage, done, total, text) => heard.push({ stage, text }),
  }));
  return { api, heard };
}

// Each run, and the texts its reports carry.
const runs = {
  'oblique rotation toward A': [
    (api) => api.compare({ a: file(oblique, 'bfi_a.csv'), b: file(oblique, 'bfi_b.csv'), phiA: file(oblique, 'bfi_a_phi.csv'),
      phiB: file(oblique, 'bfi_b_phi.csv'), settings: { subjectsA: '919', subjectsB: '1881', rotation: 'oblique-target' } }),
    ['Oblique rotation: starts…', 'Comparing every pair of factors…']],
  'chance baseline': [
    (api) => api.compare({ a: file(oblique, 'bfi_a.csv'), b: file(oblique, 'bfi_b.csv'),
      settings: { subjectsA: '919', subjectsB: '1881', permutations: '99' } }),
    ['Comparing every pair of factors…', 'Chance baseline: random orders…']],
  'groups toward their consensus': [
    (api) => api.compareGroups({ groups: ['north', 'south', 'east', 'west'].map((label) =>
      ({ ...file(fourGroups, `${label}.csv`), label, subjects: '200' })), settings: { permutations: '99' } }),
    ['Finding the consensus of the groups…', 'Rotating each group toward the target…',
      'Chance test after rotation: row orders…']],
  'factor analysis with oblimin from starts': [
    (api) => api.factorData(survey, 'survey.csv', { factors: '2', variables: 'v1-v6', rotate: 'oblimin', starts: '5' }),
    ['Rotating the factors from several starts…']],
  'parallel analysis': [
    (api) => api.parallelData(survey, 'survey.csv', { variables: 'v1-v6', simulations: '20' }),
    ['Simulating random data sets…']],
  'bootstrap of two groups': [
    (api) => api.bootstrapData(survey, 'survey.csv', { variables: 'v1-v6', factors: '2', groupBy: 'sex',
      rotation: 'procrustes', bootstrap: '5' }, false),
    ['Rotating the factors from several starts…', 'Comparing every pair of factors…',
      'Bootstrap: replicates of each group…']],
};

test('every progress report of a long run carries the text of its stage', async () => {
  const { api, heard } = await moduleHeard();
  for (const [name, [run, texts]] of Object.entries(runs)) {
    heard.length = 0;
    const view = run(api);
    assert.equal(view.ok, true, `${name}: ${view.problem}`);
    assert.ok(heard.length > 0, `${name}: no progress was reported`);
    // One text to a stage within a run, none empty.
    const byStage = new Map();
    for (const { stage, text } of heard) {
      assert.equal(byStage.get(stage) ?? text, text, `${name}: stage ${stage} changed its text`);
      byStage.set(stage, text);
    }
    assert.deepEqual([...new Set(byStage.values())].sort(), [...texts].sort(), name);
  }
});

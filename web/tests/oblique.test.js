// The module's comparison of oblique solutions against the files tandelo-calc compare wrote
// for them (fixtures/oblique/make.sh): the bfi solutions of men and women with their factor
// correlations, as the Compare Solutions window's tests open them, compared as patterns after
// the oblique rotation toward A (a full and a partially specified target, the rotation's
// starts, tolerance and iterations set), as structures without and after rotation; every
// report and rotated B byte for byte, and what the page shows of the rotation.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { loadApi, root } = require('./module_support.js');

const data = path.join(root, 'tests', 'solutions', 'data', 'oblique');
const expected = path.join(__dirname, 'fixtures', 'oblique');
const file = (name) => ({ text: fs.readFileSync(path.join(data, name), 'utf8'), source: name });
const sizes = { subjectsA: '919', subjectsB: '1881', cutoff: '.30' };

// Each case of make.sh: A's file and the page's settings for the command's options.
const cases = {
  oblique: ['bfi_a.csv', { rotation: 'oblique-target' }],
  partial: ['bfi_a_partial.csv', { rotation: 'oblique-target', starts: '4', rotationTolerance: '1e-8', maxIterations: '500' }],
  structure: ['bfi_a.csv', { matrix: 'structure' }],
  'procrustes-structure': ['bfi_a.csv', { rotation: 'procrustes', matrix: 'structure', permutations: '49', seed: '3' }],
};

const request = (a, settings, phis = { phiA: file('bfi_a_phi.csv'), phiB: file('bfi_b_phi.csv') }) =>
  ({ a: file(a), b: file('bfi_b.csv'), ...phis, settings: { ...sizes, ...settings } });

test('every export of an oblique comparison is what tandelo-calc compare wrote', async () => {
  const api = await loadApi();
  for (const [name, [a, settings]] of Object.entries(cases)) {
    const view = api.compare(request(a, settings));
    assert.equal(view.ok, true, `${name}: ${view.problem}`);
    for (const format of ['text', 'csv', 'json']) {
      const page = Buffer.from(api.exportBytes(view.handle, format));
      assert.ok(page.equals(fs.readFileSync(path.join(expected, `${name}.${format}`))), `${name}.${format} differs`);
    }
    if (settings.rotation) {
      const rotated = Buffer.from(api.exportBytes(view.handle, 'rotated'));
      assert.ok(rotated.equals(fs.readFileSync(path.join(expected, `${name}-rotated.csv`))), `${name}: rotated B differs`);
    }
    api.release(view.handle);
  }
});

test('after the oblique rotation the view says what was done to B and how it ended', async () => {
  const api = await loadApi();
  const view = api.compare(request(...cases.oblique));
  const text = fs.readFileSync(path.join(expected, 'oblique.text'), 'utf8');
  // B's factors as matched and reflected before the rotation, in the command's words.
  const [, order] = text.match(/^B's factors, matched to A's first +(.+)$/m);
  assert.equal(view.oblique.matchedBefore, `B's factors, matched to A's first: ${order}`);
  assert.match(view.oblique.matchedBefore, /\(reflected\)/);
  assert.match(view.oblique.convergence, /^The oblique rotation converged after \d+ iterations .* All 32 starts \(B in A's factor order, B's factors as read and 30 random, seed 1\) reached the lowest criterion/);
  assert.equal(view.oblique.converged, true);
  assert.equal(view.correlations.heading, 'Factor correlations of rotated B');
  assert.deepEqual(view.correlations.factors, view.factorsB);
  // Rotated B's Phi to three decimals, as the report prints it.
  const rows = text.split('Factor correlations of rotated B\n\n')[1].split('\n').slice(1, 6)
    .map((line) => line.trim().split(/\s+/).slice(1));
  assert.deepEqual(view.correlations.rows, rows);

  // Without a rotation B's Phi follows its matched factors; no rotation to tell of.
  const matched = api.compare(request(...cases.structure));
  assert.equal(matched.correlations.heading, "Factor correlations of B's matched factors, in A's order");
  assert.equal(matched.oblique, null);
  // Without any Phi there is no table, and patterns compare as before.
  const plain = api.compare(request('bfi_a.csv', {}, {}));
  assert.equal(plain.correlations, null);
});

test('factor correlations are read with their place, and a fault stops the comparison', async () => {
  const api = await loadApi();
  const good = api.readPhi(file('bfi_b_phi.csv').text, 'bfi_b_phi.csv');
  assert.equal(good.status, 'bfi_b_phi.csv: 5 factors (MR2, MR1, MR3, MR5, MR4)');
  const asymmetric = api.readPhi(',MR1,MR2\nMR1,1,.3\nMR2,.4,1\n', 'pasted Phi of B');
  assert.equal(asymmetric.ok, false);
  assert.equal(asymmetric.line, 3);
  assert.match(asymmetric.status, /^pasted Phi of B, not factor correlations: Line 3, column 5: the matrix is not symmetric/);
  const refusals = [
    [request(...cases.oblique).phiB, { text: ',MR1,MR2\nMR1,1,.3\nMR2,.4,1\n', source: 'pasted Phi of B' },
      /^Factor correlations of B: pasted Phi of B:3:5: the matrix is not symmetric/],
    // Structures need B's Phi when B is not rotated obliquely.
    [null, null, /bfi_b\.csv: has no factor correlations \(Phi\): comparing structure matrices needs them/],
  ];
  for (const [, phiB, problem] of refusals) {
    const asked = request(...cases.structure);
    asked.phiB = phiB;
    const refused = api.compare(asked);
    assert.equal(refused.ok, false);
    assert.match(refused.problem, problem);
  }
  // Pane A takes NA as a target of the oblique rotation; pane B does not.
  const target = api.readSolution(file('bfi_a_partial.csv').text, 'bfi_a_partial.csv', true);
  assert.match(target.size, /^25 variables × 5 factors; 28 loadings unspecified \(NA\), a target for the oblique rotation$/);
  assert.equal(target.loadings.flat().filter((cell) => cell === 'NA').length, 28);
  assert.equal(api.readSolution(file('bfi_a_partial.csv').text, 'B').ok, false);
});

test('a printout that holds factor correlations says so, and they read as the window reads them', async () => {
  const api = await loadApi();
  const printouts = path.join(root, 'tests', 'solutions', 'data', 'correlations');
  const printout = fs.readFileSync(path.join(printouts, 'psych_fa_bfi.txt'), 'utf8');
  assert.equal(api.readSolution(printout, 'fa.txt').holdsPhi, true);
  assert.equal(api.readSolution(file('bfi_a.csv').text, 'bfi_a.csv').holdsPhi, false);
  assert.equal(api.readPhi(printout, 'fa.txt', true).status,
    'with the pattern, from fa.txt (psych printout): 5 factors (MR2, MR1, MR3, MR5, MR4)');
  const rounded = fs.readFileSync(path.join(printouts, 'phi_rounded.txt'), 'utf8');
  assert.equal(api.readPhi(rounded, 'phi.txt').status, 'phi.txt (R printout): 5 factors (MR2, MR1, MR3, MR5, MR4)');
});

// The module's comparison against `tandelo-calc compare`: the text report byte for byte,
// the CSV and JSON reports with every word and every rounded figure the same, and the faults
// a pane or the settings report.
//
// Full-precision figures may differ in their last bits: the exact p comes from the C
// library's erfc, and glibc's (with variants for processors with fused multiply-add) and
// Emscripten's musl do not always round alike; after a rotation, Eigen's decomposition sums
// in another order where it uses the processor's vector instructions. Those figures are
// compared as numbers: within a few units in the last place, and within 1e-12 after a
// rotation.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { loadApi, scratchFile } = require('./module_support.js');

const fixtures = path.join(__dirname, 'fixtures');
const read = (name) => ({ text: fs.readFileSync(path.join(fixtures, name), 'utf8'), source: name });
const settings = { subjectsA: '210', subjectsB: '185', cutoff: '.30', permutations: '', seed: '', procrustes: false };

// tandelo-calc compare run in the fixtures' folder, so that its reports name the files as
// the page names them.
function nativeCompare(args) {
  const { execFileSync } = require('node:child_process');
  const { calc } = require('./module_support.js');
  return execFileSync(path.resolve(calc), ['compare', 'study1.csv', 'study2.csv', ...args],
    { cwd: fixtures, stdio: ['ignore', 'pipe', 'pipe'] });
}

// Numbers apart from the words between them.
const numberPattern = /-?\d+(?:\.\d+)?(?:e[+-]?\d+)?/g;

function assertSameReport(actual, expected, tolerance, what) {
  assert.equal(actual.replace(numberPattern, '#'), expected.replace(numberPattern, '#'), what);
  const actualNumbers = actual.match(numberPattern) || [];
  const expectedNumbers = expected.match(numberPattern) || [];
  actualNumbers.forEach((text, k) => {
    if (text === expectedNumbers[k]) return;
    const [x, y] = [Number(text), Number(expectedNumbers[k])];
    assert.ok(Math.abs(x - y) <= tolerance * Math.max(Math.abs(y), Number.MIN_VALUE), `${what}: ${text} for ${expectedNumbers[k]}`);
  });
}

test('every export of a comparison is what tandelo-calc compare writes', async () => {
  const api = await loadApi();
  const cases = [
    { settings, args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30'] },
    { settings: { ...settings, permutations: '200', seed: '7' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--permutations', '200', '--seed', '7'] },
    { settings: { ...settings, subjectsA: '', subjectsB: '4' }, args: ['--subjects2', '4', '--salience', '.30'] },
    { settings: { ...settings, procrustes: true },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes'] },
  ];
  for (const { settings: chosen, args } of cases) {
    const view = api.compare(read('study1.csv'), read('study2.csv'), chosen);
    assert.equal(view.ok, true, view.problem);
    // The text report names where the sample sizes are given: the page's fields, the command's options.
    const nativeText = nativeCompare([...args, '--format', 'text']).toString('utf8')
      .replace('(--subjects1, --subjects2)', '(Subjects in A, Subjects in B)');
    if (chosen.subjectsA === '') assert.match(nativeText, /\(Subjects in A, Subjects in B\)/);
    assert.equal(new TextDecoder().decode(api.report('text')), nativeText, args.join(' '));
    const tolerance = chosen.procrustes ? 1e-12 : 4 * Number.EPSILON;
    for (const format of ['csv', 'json']) {
      const expected = nativeCompare([...args, '--format', format]).toString('utf8');
      assertSameReport(new TextDecoder().decode(api.report(format)), expected, tolerance, `${format} with ${args.join(' ')}`);
    }
  }
  // The last was rotated: B rotated toward A as --rotated-out writes it.
  const rotatedOut = scratchFile('');
  nativeCompare([...cases.at(-1).args, '--rotated-out', rotatedOut]);
  assertSameReport(new TextDecoder().decode(api.report('rotated')), fs.readFileSync(rotatedOut, 'utf8'), 1e-12, 'rotated B');
});

test('the view holds the window\'s texts and colours of the matched pairs', async () => {
  const api = await loadApi();
  const view = api.compare(read('study1.csv'), read('study2.csv'), settings);
  assert.deepEqual(view.factorsA, ['Verbal', 'Speed', 'Memory']);
  assert.equal(view.cells.split('\t').length, 9);
  assert.equal(view.colours.length, 9 * 6);
  assert.deepEqual(view.pairs.map((pair) => [pair.aName, pair.bName, pair.reflected, pair.rc, pair.chiSquare, pair.p,
    pair.exactP, pair.s, pair.verdict]), [
    ['Verbal', 'F2', 'yes', '+ .9937', '.549', '.50', '0.459', '1.000', 'equal'],
    ['Speed', 'F1', 'no', '+ .977', '.999', '.50', '0.318', '1.000', 'equal'],
    ['Memory', 'F3', 'no', '+ .9849', '.603', '.50', '0.437', '1.000', 'equal'],
  ]);
  assert.match(api.pairSummary(0, 1), /^Verbal of A with F2 of B: rc - \.9937, chi-square/);
  const svg = new TextDecoder().decode(api.report('svg'));
  assert.match(svg, /^<\?xml[^]*<svg [^]*>Verbal<\/text>[^]*<\/svg>\n$/);
  // Show in the calculator: B's factor reflected, as the window sends it.
  const request = api.pairRequest(0);
  assert.equal(request.fields.variables, '7');
  assert.equal(request.fields.salience, '.30');
  assert.equal(request.fields.factor2.split('\n')[0], '0.81');
});

test('faults are told with their place, and settings with their field', async () => {
  const api = await loadApi();
  const pane = api.readSolution(',F1,F2\nx,.5,.6\ny,.7,oops\n', 'pasted');
  assert.equal(pane.ok, false);
  assert.equal(pane.line, 3);
  assert.match(pane.problem, /^Line 3, column 6: 'oops' is not a number/);
  const good = api.readSolution(',F1,F2\nx,.5,.6\ny,.7,.1\n', 'pasted');
  assert.equal(good.size, '2 variables × 2 factors');
  assert.deepEqual(good.loadings, [['0.5', '0.6'], ['0.7', '0.1']]);
  const badCutoff = api.compare(read('study1.csv'), read('study2.csv'), { ...settings, cutoff: '2' });
  assert.equal(badCutoff.field, 'cutoff');
  const misfit = api.compare(read('study1.csv'), { text: 'F1,F2\n.1,.2\n.3,.4\n', source: 'B' }, settings);
  assert.match(misfit.problem, /^A and B do not fit together/);
  assert.equal(new TextDecoder().decode(api.report('json')), '');
});

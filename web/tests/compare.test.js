// The module's comparison against `tandelo-calc compare`: every report byte for byte (the
// text report names the page's fields where it names the command's options), and the faults
// a pane or the settings report. The engine's own logarithm and erfc and Eigen built without
// vector instructions make the full-precision figures the same bits in both builds.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { loadApi, scratchFile } = require('./module_support.js');

const fixtures = path.join(__dirname, 'fixtures');
const read = (name) => ({ text: fs.readFileSync(path.join(fixtures, name), 'utf8'), source: name });
const settings = { subjectsA: '210', subjectsB: '185', cutoff: '.30', permutations: '', seed: '', procrustes: false };

// tandelo-calc compare run in `folder` (the fixtures' by default), so that its reports name
// the files as the page names them.
function nativeCompare(args, folder = fixtures, files = ['study1.csv', 'study2.csv']) {
  const { execFileSync } = require('node:child_process');
  const { calc } = require('./module_support.js');
  return execFileSync(path.resolve(calc), ['compare', ...files, ...args],
    { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
}

// The page's report of `format` against the command's, byte for byte.
function assertSameBytes(api, format, native, what) {
  const page = Buffer.from(api.report(format));
  const expected = format === 'text'
    ? Buffer.from(native.toString('utf8').replace('(--subjects1, --subjects2)', '(Subjects in A, Subjects in B)'))
    : native;
  assert.ok(page.equals(expected), `${format} with ${what}: the page's bytes differ from the command's`);
}

test('every export of a comparison is what tandelo-calc compare writes', async () => {
  const api = await loadApi();
  const cases = [
    { settings, args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30'] },
    { settings: { ...settings, permutations: '200', seed: '7' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--permutations', '200', '--seed', '7'] },
    { settings: { ...settings, subjectsA: '', subjectsB: '4' }, args: ['--subjects2', '4', '--salience', '.30'] },
    { settings: { ...settings, procrustes: true, permutations: '99', seed: '5' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes',
        '--permutations', '99', '--seed', '5'] },
    { settings: { ...settings, procrustes: true },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes'] },
  ];
  for (const { settings: chosen, args } of cases) {
    const view = api.compare(read('study1.csv'), read('study2.csv'), chosen);
    assert.equal(view.ok, true, view.problem);
    // The chance test after rotation, shown beside each pair and the whole solutions.
    const tested = chosen.procrustes && chosen.permutations !== '';
    assert.equal(view.pairs.every((pair) => (pair.pPermuted !== '') === tested), true);
    if (chosen.procrustes) assert.equal(view.rotation.wholeP !== '', tested);
    for (const format of ['text', 'csv', 'json']) {
      assertSameBytes(api, format, nativeCompare([...args, '--format', format]), args.join(' '));
    }
    if (chosen.subjectsA === '') assert.match(new TextDecoder().decode(api.report('text')), /\(Subjects in A, Subjects in B\)/);
  }
  // The last was rotated: B rotated toward A as --rotated-out writes it.
  const rotatedOut = scratchFile('');
  nativeCompare([...cases.at(-1).args, '--rotated-out', rotatedOut]);
  assertSameBytes(api, 'rotated', fs.readFileSync(rotatedOut), 'rotated B');
});

// Enough variables that Eigen cuts the product of the two solutions into blocks, and enough
// factors that its singular value decomposition divides the matrix: both builds must still
// add up every sum alike.
test('a large rotation gives the same bytes as tandelo-calc compare', async () => {
  const api = await loadApi();
  const matrix = (seed, variables, factors) => {
    const rows = [',' + Array.from({ length: factors }, (_, f) => `F${f + 1}`).join(',')];
    for (let v = 0; v < variables; v++) {
      const cells = Array.from({ length: factors }, (_, f) => (Math.sin(seed * 7.1 + v * 13.7 + f * 3.3) * 0.9).toFixed(4));
      rows.push(`v${v + 1},${cells.join(',')}`);
    }
    return rows.join('\n') + '\n';
  };
  const folder = path.dirname(scratchFile(''));
  const [a, b] = [matrix(1, 1000, 20), matrix(2, 1000, 20)];
  fs.writeFileSync(path.join(folder, 'large-a.csv'), a);
  fs.writeFileSync(path.join(folder, 'large-b.csv'), b);
  const view = api.compare({ text: a, source: 'large-a.csv' }, { text: b, source: 'large-b.csv' },
    { ...settings, procrustes: true });
  assert.equal(view.ok, true, view.problem);
  const args = ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes'];
  for (const format of ['csv', 'json']) {
    assertSameBytes(api, format, nativeCompare([...args, '--format', format], folder, ['large-a.csv', 'large-b.csv']),
      `1000 x 20, ${format}`);
  }
});

test('the view holds the window\'s texts and colours of the matched pairs', async () => {
  const api = await loadApi();
  const view = api.compare(read('study1.csv'), read('study2.csv'), settings);
  assert.deepEqual(view.factorsA, ['Verbal', 'Speed', 'Memory']);
  assert.equal(view.cells.split('\t').length, 9);
  assert.equal(view.lightText.length, 9);
  // A colour a cell (red, green, blue, alpha), each the fill of its cell in the SVG export.
  const svg = new TextDecoder().decode(api.report('svg'));
  const fills = [...svg.matchAll(/<rect x="\d+" y="\d+" width="48" height="26" fill="#([0-9a-f]{6})"/g)].map((m) => m[1]);
  const hex = (k) => [...view.pixels.subarray(4 * k, 4 * k + 3)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  assert.equal(view.pixels.length, 9 * 4);
  assert.deepEqual(Array.from({ length: 9 }, (_, k) => hex(k)), fills);
  assert.ok(Array.from({ length: 9 }, (_, k) => view.pixels[4 * k + 3]).every((alpha) => alpha === 255));
  assert.deepEqual(view.pairs.map((pair) => [pair.aName, pair.bName, pair.reflected, pair.rc, pair.chiSquare, pair.p,
    pair.exactP, pair.s, pair.verdict]), [
    ['Verbal', 'F2', 'yes', '+ .9937', '.549', '.50', '0.459', '1.000', 'equal'],
    ['Speed', 'F1', 'no', '+ .977', '.999', '.50', '0.318', '1.000', 'equal'],
    ['Memory', 'F3', 'no', '+ .9849', '.603', '.50', '0.437', '1.000', 'equal'],
  ]);
  assert.match(api.pairSummary(0, 1), /^Verbal of A with F2 of B: rc - \.9937, chi-square/);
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

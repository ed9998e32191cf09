// The module's comparison against `tandelo-calc compare`: every report byte for byte (the
// text report names the page's fields where it names the command's options), and the faults
// a pane or the settings report. The engine's own logarithm and erfc and Eigen built without
// vector instructions make the full-precision figures the same bits in both builds.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { assertSameTable, loadApi, scratchFile } = require('./module_support.js');

const fixtures = path.join(__dirname, 'fixtures');
const read = (name) => ({ text: fs.readFileSync(path.join(fixtures, name), 'utf8'), source: name });
const settings = { subjectsA: '210', subjectsB: '185', cutoff: '.30', permutations: '', seed: '', rotation: 'none' };
// The page's request for the two studies (or the solutions given) with these settings.
const request = (chosen, a = read('study1.csv'), b = read('study2.csv')) => ({ a, b, settings: chosen });

// tandelo-calc compare run in `folder` (the fixtures' by default), so that its reports name
// the files as the page names them.
function nativeCompare(args, folder = fixtures, files = ['study1.csv', 'study2.csv']) {
  const { execFileSync } = require('node:child_process');
  const { calc } = require('./module_support.js');
  return execFileSync(path.resolve(calc), ['compare', ...files, ...args],
    { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
}

// The page's export `format` of a comparison against the command's report, byte for byte.
function assertSameBytes(api, handle, format, native, what) {
  const page = Buffer.from(api.exportBytes(handle, format));
  const expected = format === 'text'
    ? Buffer.from(native.toString('utf8').replace('(--subjects1, --subjects2)', '(Subjects in A, Subjects in B)'))
    : native;
  assert.ok(page.equals(expected), `${format} with ${what}: the page's bytes differ from the command's`);
}

test('every table for a paper of a comparison is what tandelo-calc compare writes', async () => {
  const api = await loadApi();
  const { tableFiles } = api.tables();
  assert.deepEqual(tableFiles.map((file) => file.key), ['docx', 'odt', 'latex', 'html', 'markdown']);
  const cases = [
    { settings: { ...settings }, args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30'] },
    { settings: { ...settings, rotation: 'procrustes', permutations: '99', seed: '5', decimals: '3' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes',
        '--permutations', '99', '--seed', '5', '--decimals', '3'] },
  ];
  for (const { settings: chosen, args } of cases) {
    const view = api.compare(request(chosen));
    assert.equal(view.ok, true, view.problem);
    for (const { key } of tableFiles) {
      assertSameTable(api.exportBytes(view.handle, key), nativeCompare([...args, '--format', key]), key, args.join(' '));
    }
  }
});

test('every export of a comparison is what tandelo-calc compare writes', async () => {
  const api = await loadApi();
  const cases = [
    { settings, args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30'] },
    { settings: { ...settings, permutations: '200', seed: '7' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--permutations', '200', '--seed', '7'] },
    { settings: { ...settings, subjectsA: '', subjectsB: '4' }, args: ['--subjects2', '4', '--salience', '.30'] },
    { settings: { ...settings, rotation: 'procrustes', permutations: '99', seed: '5' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes',
        '--permutations', '99', '--seed', '5'] },
    { settings: { ...settings, rotation: 'procrustes' },
      args: ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes'] },
  ];
  let view;
  for (const { settings: chosen, args } of cases) {
    view = api.compare(request(chosen));
    assert.equal(view.ok, true, view.problem);
    // The chance test after rotation, shown beside each pair and the whole solutions.
    const rotated = chosen.rotation === 'procrustes';
    const tested = rotated && chosen.permutations !== '';
    assert.equal(view.pairs.every((pair) => (pair.pPermuted !== '') === tested), true);
    if (rotated) assert.equal(view.rotation.wholeP !== '', tested);
    for (const format of ['text', 'csv', 'json']) {
      assertSameBytes(api, view.handle, format, nativeCompare([...args, '--format', format]), args.join(' '));
    }
    if (chosen.subjectsA === '') {
      assert.match(new TextDecoder().decode(api.exportBytes(view.handle, 'text')), /\(Subjects in A, Subjects in B\)/);
    }
    api.release(view.handle);
  }
  // The last was rotated: B rotated toward A as --rotated-out writes it.
  view = api.compare(request(cases.at(-1).settings));
  const rotatedOut = scratchFile('');
  nativeCompare([...cases.at(-1).args, '--rotated-out', rotatedOut]);
  assertSameBytes(api, view.handle, 'rotated', fs.readFileSync(rotatedOut), 'rotated B');
  // Settings left out take their rows' defaults, which are the command's.
  const defaults = api.compare(request({}));
  assertSameBytes(api, defaults.handle, 'json', nativeCompare(['--format', 'json']), 'no settings');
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
  const view = api.compare(request({ ...settings, rotation: 'procrustes' }, { text: a, source: 'large-a.csv' },
    { text: b, source: 'large-b.csv' }));
  assert.equal(view.ok, true, view.problem);
  const args = ['--subjects1', '210', '--subjects2', '185', '--salience', '.30', '--rotate', 'procrustes'];
  for (const format of ['csv', 'json']) {
    assertSameBytes(api, view.handle, format, nativeCompare([...args, '--format', format], folder, ['large-a.csv', 'large-b.csv']),
      `1000 x 20, ${format}`);
  }
});

test('the view holds the window\'s texts and colours of the matched pairs', async () => {
  const api = await loadApi();
  const view = api.compare(request(settings));
  assert.deepEqual(view.factorsA, ['Verbal', 'Speed', 'Memory']);
  assert.equal(view.cells.split('\t').length, 9);
  assert.equal(view.lightText.length, 9);
  // A colour a cell (red, green, blue, alpha), each the fill of its cell in the SVG export.
  const svg = new TextDecoder().decode(api.exportBytes(view.handle, 'svg'));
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
  assert.match(api.pairSummary(view.handle, 0, 1), /^Verbal of A with F2 of B: rc - \.9937, chi-square/);
  assert.match(svg, /^<\?xml[^]*<svg [^]*>Verbal<\/text>[^]*<\/svg>\n$/);
  // Show in the calculator: B's factor reflected, as the window sends it.
  const pair = api.pairRequest(view.handle, 0);
  assert.equal(pair.fields.variables, '7');
  assert.equal(pair.fields.salience, '.30');
  assert.equal(pair.fields.factor2.split('\n')[0], '0.81');
  assert.equal(api.pairRequest(view.handle, 3).ok, false);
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
  const refusals = [
    [{ ...settings, cutoff: '2' }, 'cutoff', /^Salience cut-off: /],
    [{ ...settings, permutations: 'many' }, 'permutations', /^Permutations: /],
    [{ ...settings, rotation: 'varimax' }, 'rotation', /^Rotation: /],
    [{ ...settings, seed: 7 }, 'seed', /not a text/],
  ];
  for (const [chosen, field, problem] of refusals) {
    const refused = api.compare(request(chosen));
    assert.deepEqual([refused.ok, refused.field], [false, field], JSON.stringify(chosen));
    assert.match(refused.problem, problem);
  }
  const misfit = api.compare(request(settings, read('study1.csv'), { text: 'F1,F2\n.1,.2\n.3,.4\n', source: 'B' }));
  assert.match(misfit.problem, /^A and B do not fit together/);
  assert.equal(misfit.field, undefined);
});

// The page keeps the comparison it shows by its handle until another succeeds: what it
// saves then must still be that comparison's bytes, whatever was refused in between.
test('a refused request leaves the comparisons kept before as they were', async () => {
  const api = await loadApi();
  const shown = api.compare(request(settings));
  const rotated = api.compare(request({ ...settings, rotation: 'procrustes' }));
  const bytesOf = (handle) => ['text', 'csv', 'json', 'svg', 'rotated'].map((name) => Buffer.from(api.exportBytes(handle, name)));
  const before = bytesOf(shown.handle);
  assert.ok(before.slice(0, 4).every((bytes) => bytes.length > 0));
  assert.equal(before[4].length, 0, 'rotated B without a rotation');
  assert.notDeepEqual(bytesOf(rotated.handle), before);
  const faulty = { text: fs.readFileSync(path.join(fixtures, 'study2.csv'), 'utf8').replace('-0,81', 'abc'), source: 'B' };
  for (const refused of [request({ ...settings, cutoff: '2' }), request(settings, read('study1.csv'), faulty), {},
    { a: read('study1.csv') }]) {
    assert.equal(api.compare(refused).ok, false);
  }
  assert.equal(api.compare('not an object').ok, false);
  assert.deepEqual(bytesOf(shown.handle), before);
  assert.equal(api.pairRequest(shown.handle, 0).ok, true);
  assert.equal(api.exportBytes(shown.handle, 'pdf').length, 0);
  // Released, or let go of for newer ones: nothing to export and no pair to send.
  api.release(rotated.handle);
  assert.equal(api.exportBytes(rotated.handle, 'csv').length, 0);
  const newer = Array.from({ length: 4 }, () => api.compare(request(settings)).handle);
  assert.equal(api.exportBytes(shown.handle, 'csv').length, 0);
  assert.equal(api.pairRequest(shown.handle, 0).ok, false);
  assert.deepEqual(bytesOf(newer.at(-1)), before);
  assert.ok(new Set([shown.handle, rotated.handle, ...newer]).size === 6, 'a handle is never given twice');
});

test('the request layer\'s rows come with their choices', async () => {
  const api = await loadApi();
  const tables = api.tables();
  assert.deepEqual(tables.compare.map((row) => row.key), ['subjectsA', 'subjectsB', 'cutoff', 'permutations', 'seed',
    'rotation', 'starts', 'rotationTolerance', 'maxIterations', 'matrix', 'layout', 'format', 'decimals',
    'sameVariables']);
  const rotation = tables.compare.find((row) => row.key === 'rotation');
  assert.deepEqual([rotation.kind, rotation.flag, rotation.default], ['choice', '--rotate', 'none']);
  assert.deepEqual(rotation.choices.slice(0, 2), [{ key: 'none', label: 'None', help: 'factors matched one to one' },
    { key: 'procrustes', label: 'Procrustes toward A', help: 'rotate B orthogonally toward A first' }]);
  assert.deepEqual(tables.compare.find((row) => row.key === 'cutoff').default, '.10');
  assert.equal(tables.compare.find((row) => row.key === 'sameVariables').kind, 'flag');
  assert.ok(tables.groups.some((row) => row.key === 'target'));
});

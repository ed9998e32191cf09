// Oblique solutions in Compare Solutions, in headless Chromium, with the files the window's
// tests open (tests/solutions/data/oblique): the panes' factor correlations opened, pasted and
// cleared, a fault in them told with its place; "Oblique toward A" with its starts' fields,
// saying how B's factors were matched and reflected before the rotation and how it ended, with
// rotated B's factor correlations; structures; every export the bytes tandelo-calc compare wrote
// (fixtures/oblique/make.sh); the rc picture and the figures at 390 pixels and in dark mode.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { counted, fitsItsWidth, openBrowser, paste, screenshot, unnamedControls } = require('./browser_support.js');
const { root } = require('./module_support.js');

const data = path.join(root, 'tests', 'solutions', 'data', 'oblique');
const expected = (name) => fs.readFileSync(path.join(__dirname, 'fixtures', 'oblique', name));

let session;
test.before(async () => { session = await openBrowser(); });
test.after(async () => { await session.close(); });

// A fresh page at Compare Solutions with men's (A) and women's (B) bfi solutions and their
// factor correlations opened, and the settings of make.sh typed.
async function pageWithBfi(a = 'bfi_a.csv', options = {}) {
  const page = await session.newPage(options);
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  await page.locator('#maxIterations').waitFor({ state: 'attached' });
  for (const [input, file] of [['#file-a', a], ['#file-b', 'bfi_b.csv'], ['#phi-file-a', 'bfi_a_phi.csv'],
    ['#phi-file-b', 'bfi_b_phi.csv']]) {
    await page.setInputFiles(input, path.join(data, file));
  }
  await page.locator('#phi-status-b').filter({ hasText: 'bfi_b_phi.csv: 5 factors (MR2, MR1, MR3, MR5, MR4)' }).waitFor();
  await page.locator('#status-a').filter({ hasText: `${a}: 25 variables × 5 factors` }).waitFor();
  await page.fill('#subjectsA', '919');
  await page.fill('#subjectsB', '1881');
  await page.fill('#cutoff', '.30');
  return page;
}

// What each Save of the comparison shown downloads, by export.
async function saved(page, names) {
  const files = {};
  for (const name of names) {
    const download = page.waitForEvent('download');
    await page.locator(`[data-export="${name}"]`).click();
    files[name] = fs.readFileSync(await (await download).path());
  }
  return files;
}

// Each case of make.sh by the page's fields; its exports are the command's files.
const cases = [
  ['oblique', 'bfi_a.csv', { '#rotation': 'oblique-target' }, {}],
  ['partial', 'bfi_a_partial.csv', { '#rotation': 'oblique-target' },
    { '#starts': '4', '#rotationTolerance': '1e-8', '#maxIterations': '500' }],
  ['structure', 'bfi_a.csv', { '#matrix': 'structure' }, {}],
  ['procrustes-structure', 'bfi_a.csv', { '#rotation': 'procrustes', '#matrix': 'structure' },
    { '#permutations': '49', '#seed': '3' }],
];

test('each oblique comparison saves what tandelo-calc compare writes', async () => {
  for (const [name, a, choices, typed] of cases) {
    const page = await pageWithBfi(a);
    for (const [list, value] of Object.entries(choices)) await page.selectOption(list, value);
    for (const [field, text] of Object.entries(typed)) await page.fill(field, text);
    await page.locator('#compare-button').click();
    await counted(page, 'comparisons', 1);
    const rotated = choices['#rotation'] !== undefined;
    const files = await saved(page, ['csv', 'json', 'text', ...(rotated ? ['rotated'] : [])]);
    for (const [format, bytes] of Object.entries(files)) {
      const fixture = format === 'rotated' ? `${name}-rotated.csv` : `${name}.${format}`;
      assert.ok(bytes.equals(expected(fixture)), `${name}: ${format} differs from the command's`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('after "Oblique toward A" the page says what was done to B and shows rotated B\'s Phi', async () => {
  const page = await pageWithBfi();
  // The starts' fields serve the oblique rotation only.
  assert.equal(await page.locator('#starts').isDisabled(), true);
  await page.selectOption('#rotation', 'oblique-target');
  for (const field of ['#starts', '#rotationTolerance', '#maxIterations']) assert.equal(await page.locator(field).isDisabled(), false);
  await page.locator('#compare-button').click();
  await counted(page, 'comparisons', 1);
  // The command's line on how B's factors were matched, reflected ones named, before rotating.
  const [, order] = expected('oblique.text').toString('utf8').match(/^B's factors, matched to A's first +(.+)$/m);
  assert.equal(await page.locator('#matched-before').innerText(), `B's factors, matched to A's first: ${order}`);
  assert.match(order, /MR1 \(reflected\)/);
  assert.match(await page.locator('#convergence').innerText(), /^The oblique rotation converged after \d+ iterations/);
  assert.equal(await page.locator('#correlations-heading').innerText(), 'Factor correlations of rotated B');
  assert.equal(await page.locator('#correlations-table tbody tr').count(), 5);
  assert.match(await page.locator('#compare-summary').innerText(), /B rotated obliquely toward A's pattern/);
  await screenshot(page, 'compare-oblique-light-1280');

  // Without a rotation the line goes, and B's Phi follows its matched factors.
  await page.selectOption('#rotation', 'none');
  await page.locator('#compare-button').click();
  await counted(page, 'comparisons', 2);
  assert.equal(await page.locator('#oblique').isHidden(), true);
  assert.equal(await page.locator('#correlations-heading').innerText(), "Factor correlations of B's matched factors, in A's order");
  assert.deepEqual(page.errors, []);
});

test('a fault in factor correlations names its place and stops Compare; Clear does without', async () => {
  const page = await pageWithBfi();
  await paste(page, ',MR1,MR2\nMR1,1,.3\nMR2,.4,1\n', '#phi-b');
  await page.locator('#phi-status-b').filter({ hasText: /^pasted Phi of B, not factor correlations: Line 3, column 5: the matrix is not symmetric/ }).waitFor();
  await page.locator('#compare-button').click();
  await page.locator('#compare-problem').filter({ hasText: /^Factor correlations of B: pasted Phi of B:3:5: / }).waitFor();
  await page.locator('#phi-clear-b').click();
  assert.equal(await page.locator('#phi-status-b').innerText(), 'none; the factors count as uncorrelated');
  // Structures need B's Phi now that it is gone.
  await page.selectOption('#matrix', 'structure');
  await page.locator('#compare-button').click();
  await page.locator('#compare-problem').filter({ hasText: 'bfi_b.csv: has no factor correlations (Phi): comparing structure matrices needs them' }).waitFor();
  // Pane A reads a target's NA; the partially specified target is told as such.
  await page.setInputFiles('#file-a', path.join(data, 'bfi_a_partial.csv'));
  await page.locator('#status-a').filter({ hasText: '; 28 loadings unspecified (NA), a target for the oblique rotation' }).waitFor();
  assert.deepEqual(page.errors, []);
});

// One psych printout pasted into a pane gives its pattern and, in the Phi field, its factor
// correlations; a plain table opened into the pane afterwards takes them away.
test('a pasted psych printout fills the pane and its Phi field', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  const printout = fs.readFileSync(path.join(root, 'tests', 'solutions', 'data', 'correlations', 'psych_fa_bfi.txt'), 'utf8');
  await paste(page, printout, '#solution-a');
  await page.locator('#phi-status-a')
    .filter({ hasText: 'with the pattern, from pasted A (psych printout): 5 factors (MR2, MR1, MR3, MR5, MR4)' }).waitFor();
  assert.equal(await page.locator('#phi-a').inputValue(), printout);
  await page.locator('#status-a').filter({ hasText: 'pasted A: psych fa printout: 25 variables × 5 factors' }).waitFor();
  await page.setInputFiles('#file-a', path.join(data, 'bfi_a.csv'));
  await page.locator('#phi-status-a').filter({ hasText: 'none; the factors count as uncorrelated' }).waitFor();
  assert.equal(await page.locator('#phi-a').inputValue(), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// At 390 pixels and in dark mode: the rc picture on the page's dark ground with light names,
// each figure after rotation ("+ .9658") on one line beside the longest of their labels, and a
// table wider than the screen marked as scrolling.
test('the results read at 390 pixels, light and dark', async () => {
  for (const colorScheme of ['dark', 'light']) {
    const page = await pageWithBfi('bfi_a.csv', { colorScheme, viewport: { width: 390, height: 900 } });
    await page.selectOption('#rotation', 'procrustes');
    await page.fill('#permutations', '49');
    await page.locator('#compare-button').click();
    await counted(page, 'comparisons', 1);
    assert.ok(await fitsItsWidth(page));
    assert.deepEqual(await unnamedControls(page, 'compare'), []);
    assert.equal(await page.locator('#whole-congruence').innerText(), '+ .9658');
    // The lines a figure's text takes (a text cut at its space takes a box on each).
    const lines = await page.locator('#agreement dd:not([hidden])').evaluateAll((figures) => figures.map((dd) => {
      const text = document.createRange();
      text.selectNodeContents(dd);
      return [dd.textContent, text.getClientRects().length];
    }));
    for (const [figure, count] of lines) assert.equal(count, 1, `"${figure}" runs onto ${count} lines`);
    const pairs = page.locator('#pairs-table').locator('..');
    await pairs.scrollIntoViewIfNeeded();
    await page.locator('.table-scroll[data-overflows] > #pairs-table').waitFor();
    assert.equal(await pairs.locator('xpath=following-sibling::p[1]').isVisible(), true);
    const [ground, names] = await page.evaluate(() => [getComputedStyle(document.querySelector('#rc-matrix')).backgroundColor,
      getComputedStyle(document.querySelector('#rc-matrix .name')).fill]);
    const light = (colour) => colour.match(/\d+/g).slice(0, 3).reduce((sum, value) => sum + Number(value), 0) > 3 * 128;
    assert.equal(light(ground), colorScheme === 'light', `the picture's ground ${ground}`);
    assert.equal(light(names), colorScheme === 'dark', `the factor names ${names}`);
    await screenshot(page, `compare-oblique-${colorScheme}-390`);
    assert.deepEqual(page.errors, []);
  }
});

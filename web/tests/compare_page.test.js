// Compare Solutions in headless Chromium: two matrices pasted, compared, a pair shown in the
// calculator, the CSV export as tandelo-calc writes it, Cancel, a refused request, the
// settings made of the request layer's rows, and screenshots.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { counted, openBrowser, paste, screenshot } = require('./browser_support.js');
const { calc } = require('./module_support.js');

const fixtures = path.join(__dirname, 'fixtures');
const study1 = fs.readFileSync(path.join(fixtures, 'study1.csv'), 'utf8');
const study2 = fs.readFileSync(path.join(fixtures, 'study2.csv'), 'utf8');

let session;
test.before(async () => { session = await openBrowser(); });
test.after(async () => { await session.close(); });

const compared = (page, count) => counted(page, 'comparisons', count);

// A fresh page at Compare Solutions with the two studies pasted and their settings typed.
async function pageWithStudies() {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  await paste(page, study1, '#solution-a');
  await paste(page, study2, '#solution-b');
  await page.locator('#status-b').filter({ hasText: '7 variables × 3 factors' }).waitFor();
  await page.fill('#subjectsA', '210');
  await page.fill('#subjectsB', '185');
  await page.fill('#cutoff', '.30');
  return page;
}

test('two pasted matrices compare, and a matched pair goes to the calculator', async () => {
  const page = await pageWithStudies();
  await page.locator('#cutoff').press('Enter');
  await compared(page, 1);
  const firstRow = await page.locator('#pairs-table tbody tr').first().innerText();
  assert.deepEqual(firstRow.split('\t'), ['Verbal', 'F2', 'yes', '+ .9937', '.549', '.50', '0.459', '1.000', 'equal']);
  assert.equal(await page.locator('#rc-matrix rect.matched').count(), 3);

  const download = page.waitForEvent('download');
  await page.locator('[data-export="csv"]').click();
  const saved = await (await download).path();
  const expected = execFileSync(path.resolve(calc), ['compare', '-', 'study2.csv', '--subjects1', '210', '--subjects2',
    '185', '--salience', '.30', '--format', 'csv'], { cwd: fixtures, input: study1 }).toString('utf8');
  // The same table; the sources are named as the page names pasted text.
  assert.equal(fs.readFileSync(saved, 'utf8').split('\n').length, expected.split('\n').length);
  assert.equal(fs.readFileSync(saved, 'utf8').split('\n')[1].split(',').slice(0, 9).join(','),
    expected.split('\n')[1].split(',').slice(0, 9).join(','));

  // Each table for a paper, saved under its own name and as the module made it.
  const starts = { docx: 'PK', odt: 'PK', latex: '% Tables for a paper', html: '<!DOCTYPE html>', markdown: '**Table 1**' };
  for (const [key, start] of Object.entries(starts)) {
    const table = page.waitForEvent('download');
    await page.locator(`[data-export="${key}"]`).click();
    const file = await table;
    assert.match(file.suggestedFilename(), /^comparison-table\.(docx|odt|tex|html|md)$/);
    assert.ok(fs.readFileSync(await file.path(), 'latin1').startsWith(start), key);
  }

  await screenshot(page, 'compare-light-1280');
  await page.locator('#pairs-table tbody tr').first().focus();
  await page.keyboard.press('Enter');
  await counted(page, 'calculations', 1);
  assert.equal(await page.inputValue('#variables'), '7');
  assert.equal(await page.locator('#rOut').innerText(), '+ .9937');
  assert.deepEqual(page.errors, []);
});

// Beyond 40 factors a side the matrix is an image of its colours with the matched pairs
// framed over it; pointing at a cell still tells its pair.
test('a large matrix is drawn as colours, and a cell pointed at tells its pair', async () => {
  const matrix = (seed) => {
    const rows = [',' + Array.from({ length: 45 }, (_, f) => `F${f + 1}`).join(',')];
    for (let v = 0; v < 60; v++) {
      rows.push(`v${v + 1},` + Array.from({ length: 45 }, (_, f) => (Math.sin(seed * 7.1 + v * 13.7 + f * 3.3) * 0.9).toFixed(3)).join(','));
    }
    return rows.join('\n') + '\n';
  };
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  await page.fill('#solution-a', matrix(1));
  await page.fill('#solution-b', matrix(2));
  await page.locator('#compare-button').click();
  await compared(page, 1);
  const canvas = page.locator('#rc-matrix canvas');
  assert.deepEqual(await canvas.evaluate((c) => [c.width, c.height]), [45, 45]);
  assert.equal(await page.locator('#rc-matrix rect.matched').count(), 45);
  await canvas.scrollIntoViewIfNeeded();
  const box = await canvas.boundingBox();
  await page.mouse.move(box.x + 8 * 2 + 4, box.y + 8 * 1 + 4);  // the cell of F2 of A and F3 of B
  await page.locator('#cell-summary').filter({ hasText: /^F2 of A with F3 of B: rc / }).waitFor();
  await screenshot(page, 'compare-large-light-1280');
  assert.deepEqual(page.errors, []);
});

test('a fault names its line and column; a name that is markup stays text', async () => {
  const page = await session.newPage({ colorScheme: 'dark', viewport: { width: 390, height: 900 } });
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  await paste(page, ',F1,<img src=x onerror=alert(1)>\nx,.5,.6\ny,.7,oops\n', '#solution-a');
  await page.locator('#status-a').filter({ hasText: 'Line 3, column 6' }).waitFor();
  await paste(page, ',F1,<img src=x onerror=alert(1)>\nx,.5,.6\ny,.7,.1\n', '#solution-a');
  await paste(page, ',F1,F2\nx,.5,.6\ny,.7,.1\n', '#solution-b');
  await page.locator('#compare-button').click();
  await compared(page, 1);
  assert.equal(await page.locator('img').count(), 0);
  assert.match(await page.locator('#pairs-table').innerText(), /<img src=x onerror=alert\(1\)>/);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  await screenshot(page, 'compare-dark-390');
  assert.deepEqual(page.errors, []);
});

test('Cancel stops a long comparison and the next one runs', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  // 60 variables by 300 factors each side with a chance baseline: long enough to cancel.
  const matrix = (seed) => {
    const rows = [Array.from({ length: 300 }, (_, f) => `F${f + 1}`).join(',')];
    for (let v = 0; v < 60; v++) {
      rows.push(Array.from({ length: 300 }, (_, f) => (Math.sin(seed * 7 + v * 13 + f * 17) * 0.9).toFixed(3)).join(','));
    }
    return rows.join('\n');
  };
  await page.fill('#solution-a', matrix(1));
  await page.fill('#solution-b', matrix(2));
  await page.fill('#permutations', '100000');
  await page.locator('#compare-button').click();
  await page.locator('#compare-progress:not([hidden])').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('#compare-problem').filter({ hasText: 'Comparison cancelled' }).waitFor();
  assert.equal(await page.inputValue('#permutations'), '100000');
  await page.fill('#permutations', '0');
  await page.locator('#compare-button').click();
  await compared(page, 1);
  // A long table's rows come in over the frames after the first; the table is busy till then.
  await page.locator('#pairs-table:not([aria-busy])').waitFor();
  assert.equal(await page.locator('#pairs-table tbody tr').count(), 300);
});

// What each Save of the comparison shown downloads, by export.
async function savedFiles(page) {
  const saved = {};
  for (const name of ['csv', 'json', 'text', 'svg']) {
    const download = page.waitForEvent('download');
    await page.locator(`[data-export="${name}"]`).click();
    saved[name] = fs.readFileSync(await (await download).path());
  }
  return saved;
}

// Return on the first matched pair: the calculator takes it and calculates, then the page
// goes back to Compare Solutions.
async function sendFirstPair(page, calculations) {
  await page.locator('#pairs-table tbody tr').first().focus();
  await page.keyboard.press('Enter');
  await counted(page, 'calculations', calculations);
  assert.equal(await page.inputValue('#variables'), '7');
  assert.equal(await page.locator('#rOut').innerText(), '+ .9937');
  await page.locator('#tab-compare').click();
}

// The results on screen and the files saved from them belong together: neither a Cancel
// (which ends the worker the comparison lived in) nor a refused request loses them.
test('after a Cancel or a refusal the comparison shown still saves and sends its pairs', async () => {
  // Chromium, as the tests drive it, downloads ten files from one tab and drops the eleventh
  // without a word (the twelfth goes through again). The files of the comparison as first made
  // are saved from a page of their own, so that this page, which saves them after the Cancel
  // and again after the refusal, stays within ten.
  const first = await pageWithStudies();
  await first.locator('#compare-button').click();
  await compared(first, 1);
  const before = await savedFiles(first);
  for (const [name, bytes] of Object.entries(before)) assert.ok(bytes.length > 0, `${name} is empty`);
  assert.deepEqual(first.errors, []);
  await first.context().close();

  const page = await pageWithStudies();
  await page.locator('#compare-button').click();
  await compared(page, 1);
  const summary = await page.locator('#compare-summary').innerText();

  // (a) A long run cancelled: the chance test after rotation over a million row orders.
  await page.selectOption('#rotation', 'procrustes');
  await page.fill('#permutations', '1000000');
  await page.locator('#compare-button').click();
  await page.locator('#compare-progress:not([hidden])').waitFor();
  await page.locator('#compare-stage').filter({ hasText: 'Chance test after rotation: row orders…' }).waitFor();
  await page.keyboard.press('Escape');
  await page.locator('#compare-problem').filter({ hasText: 'Comparison cancelled' }).waitFor();
  await page.locator('#compare-stale').filter({ hasText: 'of the comparison before' }).waitFor();
  assert.equal(await page.locator('#compare-summary').innerText(), summary);
  assert.deepEqual(await savedFiles(page), before);
  await sendFirstPair(page, 1);

  // (b) A refused request: a cell of B that is no number.
  await page.selectOption('#rotation', 'none');
  await page.fill('#permutations', '0');
  await paste(page, study2.replace('-0,81', 'abc'), '#solution-b');
  await page.locator('#compare-button').click();
  await page.locator('#compare-problem').filter({ hasText: 'abc' }).waitFor();
  await page.locator('#compare-stale:not([hidden])').waitFor();
  assert.equal(await page.locator('#compare-summary').innerText(), summary);
  assert.deepEqual(await savedFiles(page), before);
  await sendFirstPair(page, 2);
  assert.deepEqual(page.errors, []);
});

test('the settings are the request layer\'s fields, named by their keys', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-compare').click();
  await page.locator('#rotation').waitFor({ state: 'attached' });
  assert.equal(await page.locator('label[for="cutoff"]').innerText(), 'Salience cut-off:');
  assert.equal(await page.inputValue('#cutoff'), '.10');
  assert.deepEqual(await page.locator('#rotation option').evaluateAll((options) => options.map((o) => [o.value, o.textContent])),
    [['none', 'None'], ['procrustes', 'Procrustes toward A'], ['oblique-target', 'Oblique toward A']]);
  // A setting refused is named and its field focused.
  await page.fill('#solution-a', study1);
  await page.fill('#solution-b', study2);
  await page.fill('#permutations', 'many');
  await page.locator('#compare-button').click();
  await page.locator('#compare-problem').filter({ hasText: /^Permutations: / }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'permutations');
  assert.deepEqual(page.errors, []);
});

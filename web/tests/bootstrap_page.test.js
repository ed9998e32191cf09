// The bootstrap in Factor Data, in headless Chromium: a data file opened (read in the page,
// never sent), two of its groups and then every group compared with bootstrap intervals, the
// intervals, both verdicts, failures, flagged loadings and pictures shown, every saved file
// the command's, Cancel, a fault named by its field, and screenshots at 1280 and 390 pixels,
// light and dark.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { counted, fitsItsWidth, openBrowser, screenshot, unnamedControls } = require('./browser_support.js');
const { root } = require('./module_support.js');

const survey = path.join(root, 'tests', 'cli', 'data', 'efa', 'survey.csv');
const expected = (name) => fs.readFileSync(path.join(__dirname, 'fixtures', 'bootstrap', name));

let session;
test.before(async () => { session = await openBrowser(); });
test.after(async () => { await session.close(); });

// A fresh page at Factor Data with the survey opened, set as fixtures/bootstrap/make.sh's
// first case: v1-v6 by sex, 2 factors, 20 replicates, seed 3, Procrustes.
async function pageWithSurvey(options = {}) {
  const page = await session.newPage(options);
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-data').click();
  await page.locator('#boot-bootstrap').waitFor();
  page.requestsBeforeFile = page.requests.length;
  await page.setInputFiles('#data-file', survey);
  await page.locator('#data-file-status').filter({ hasText: 'survey.csv' }).waitFor();
  await page.fill('#data-variables', 'v1-v6');
  await page.fill('#data-groupBy', 'sex');
  await page.fill('#efa-factors', '2');
  await page.fill('#boot-bootstrap', '20');
  await page.fill('#boot-seed', '3');
  return page;
}

async function saved(page, selector) {
  const download = page.waitForEvent('download');
  await page.locator(selector).click();
  return fs.readFileSync(await (await download).path());
}

test('two groups and every group are bootstrapped in the page, and saved as the command writes them', async () => {
  const page = await pageWithSurvey();
  assert.equal(await page.inputValue('#boot-rotation'), 'procrustes');
  await page.locator('#bootstrap-two-button').click();
  await counted(page, 'bootstraps', 1);
  const shown = page.locator('#bootstrap-shown');
  assert.equal(await shown.locator('h4').count(), 2);
  assert.match(await shown.innerText(), /'2' \(118 cases\), toward '1'/);
  assert.match(await shown.innerText(), /19 of 20 replicates used; 1 failed and was left out: 1 Heywood case/);
  assert.match(await shown.innerText(), /without random starts/);
  // Each factor's rc, its bounds and both verdicts, the rc coloured, the figures right and
  // the verdicts left.
  const firstRow = shown.locator('section').nth(1).locator('table').first().locator('tbody tr').first();
  assert.deepEqual(await firstRow.locator('th, td').allTextContents(),
    ['MR1', '+ .9797', '+ .9198', '+ .986', 'equal', 'fair similarity']);
  assert.notEqual(await firstRow.locator('td').first().evaluate((cell) => cell.style.background), '');
  assert.deepEqual(await firstRow.locator('td').evaluateAll((cells) => cells.map((cell) => getComputedStyle(cell).textAlign)),
    ['right', 'right', 'right', 'left', 'left']);
  // The flagged loading of the first group.
  assert.match(await shown.locator('section').first().innerText(), /v2\s+MR2\s+0\.674\s+0\.190\s+0\.113\s+0\.295/);
  assert.equal(await shown.locator('svg.scree-light').count(), 2);
  for (const [selector, name] of [['[data-report="bootstrap"][data-format="text"]', 'by-sex.text'],
    ['[data-report="bootstrap"][data-format="json"]', 'by-sex.json'],
    ['[data-report="bootstrap"][data-format="rows"]', 'by-sex-rows.csv'],
    ['#bootstrap-rotated', 'by-sex-rotated.csv'],
    ['#bootstrap-tables [data-format="markdown"]', 'by-sex.markdown']]) {
    assert.ok((await saved(page, selector)).equals(expected(name)), `${name}: the page saved other bytes`);
  }
  await screenshot(page, 'bootstrap-light-1280');
  // The tables for a paper take the factor analysis' decimals.
  await page.selectOption('#efa-decimals', '3');
  await page.locator('#bootstrap-two-button').click();
  await counted(page, 'bootstraps', 2);
  assert.ok((await saved(page, '#bootstrap-tables [data-format="markdown"]')).equals(expected('by-sex-3.markdown')));

  // Every group by site toward their consensus, with the fixture's threshold and seed.
  await page.fill('#data-groupBy', 'site');
  assert.equal(await page.locator('#data-stale').isVisible(), true);
  await page.fill('#boot-bootstrap', '12');
  await page.fill('#boot-seed', '5');
  await page.fill('#boot-flagThreshold', '.05');
  await page.locator('#bootstrap-every-button').click();
  await counted(page, 'bootstraps', 3);
  assert.equal(await shown.locator('h4').count(), 3);
  assert.equal(await page.locator('#bootstrap-rotated').isVisible(), false);
  assert.ok((await saved(page, '[data-report="bootstrap"][data-format="csv"]')).equals(expected('by-site.csv')));
  assert.deepEqual(page.requests.slice(page.requestsBeforeFile), []);
  assert.deepEqual(page.errors, []);
});

test('Cancel stops a long bootstrap; a fault names its field', async () => {
  const page = await pageWithSurvey();
  await page.fill('#boot-bootstrap', '100000');
  await page.locator('#bootstrap-two-button').click();
  await page.locator('#data-progress:not([hidden])').waitFor();
  await page.locator('#data-stage').filter({ hasText: 'Bootstrap' }).waitFor();
  await page.locator('#data-cancel').click();
  await page.locator('#data-problem').filter({ hasText: 'Cancelled' }).waitFor();
  assert.equal(await page.inputValue('#boot-bootstrap'), '100000');
  await page.fill('#boot-bootstrap', '20');
  await page.selectOption('#boot-rotation', 'none');
  await page.locator('#bootstrap-two-button').click();
  await page.locator('#data-problem').filter({ hasText: /^Rotation: / }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'boot-rotation');
  await page.selectOption('#boot-rotation', 'procrustes');
  await page.fill('#data-groupBy', 'site');
  await page.locator('#bootstrap-two-button').click();
  await page.locator('#data-problem').filter({ hasText: /two groups are compared/ }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'data-groups');
  assert.deepEqual(page.errors, []);
});

test('the bootstrap works at 1280 and 390 pixels, light and dark', async () => {
  for (const [width, colorScheme] of [[1280, 'dark'], [390, 'light'], [390, 'dark']]) {
    const page = await pageWithSurvey({ colorScheme, viewport: { width, height: 900 } });
    await page.locator('#bootstrap-two-button').click();
    await counted(page, 'bootstraps', 1);
    assert.deepEqual(await unnamedControls(page, 'data'), []);
    assert.ok(await fitsItsWidth(page), `the page runs wider than ${width} pixels`);
    const picture = colorScheme === 'dark' ? 'scree-dark' : 'scree-light';
    assert.equal(await page.locator(`#bootstrap-shown svg.${picture}`).first().isVisible(), true);
    await page.locator('#bootstrap-shown').scrollIntoViewIfNeeded();
    await screenshot(page, `bootstrap-${colorScheme}-${width}`);
    assert.deepEqual(page.errors, []);
  }
});

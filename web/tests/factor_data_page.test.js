// Factor Data in headless Chromium: a data file opened (read in the page, never sent), its
// parallel analysis putting its suggestion into Factors, the factor analysis with its report
// and the CSV saved as tandelo-calc writes it, two groups sent to Compare Solutions and
// compared, Cancel, fields with names at both widths, and screenshots light and dark.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { counted, fitsItsWidth, openBrowser, screenshot, unnamedControls } = require('./browser_support.js');
const { root } = require('./module_support.js');

const survey = path.join(root, 'tests', 'cli', 'data', 'efa', 'survey.csv');
const expected = (name) => fs.readFileSync(path.join(__dirname, 'fixtures', 'efa', name), 'utf8');

let session;
test.before(async () => { session = await openBrowser(); });
test.after(async () => { await session.close(); });

// A fresh page at Factor Data, its fields made, with the survey opened and split by sex.
async function pageWithSurvey(options = {}) {
  const page = await session.newPage(options);
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-data').click();
  await page.locator('#efa-factors').waitFor();
  page.requestsBeforeFile = page.requests.length;
  await page.setInputFiles('#data-file', survey);
  await page.locator('#data-file-status').filter({ hasText: 'survey.csv' }).waitFor();
  await page.fill('#data-variables', 'v1-v6');
  await page.fill('#data-groupBy', 'sex');
  return page;
}

// Parallel analysis, then factoring with the suggestion it put into Factors.
async function analyse(page) {
  await page.locator('#parallel-button').click();
  await counted(page, 'parallelAnalyses', 1);
  assert.equal(await page.inputValue('#efa-factors'), '2');
  await page.locator('#factor-button').click();
  await counted(page, 'factorings', 1);
}

test('a data file is factored in the page and two of its groups compared', async () => {
  const page = await pageWithSurvey();
  await analyse(page);
  assert.equal(await page.locator('#scree-pictures svg.scree-light').count(), 2);
  assert.match(await page.locator('#parallel-summary').innerText(), /Group 1: 2; Group 2: 2\. Factors is set to 2/);
  assert.match(await page.locator('#efa-report').innerText(), /Group 1: 120 complete cases/);
  // The settings were those of the saved report: what the page saves is the command's file.
  const download = page.waitForEvent('download');
  await page.locator('[data-report="efa"][data-format="csv"]').click();
  assert.equal(fs.readFileSync(await (await download).path(), 'utf8'), expected('by-sex.csv'));
  await screenshot(page, 'factor-data-light-1280');

  await page.locator('[data-send="a"][data-group="0"]').click();
  await page.locator('#data-sent-text').filter({ hasText: 'Group 1 is in Compare Solutions as A' }).waitFor();
  await page.locator('[data-send="b"][data-group="1"]').click();
  await page.locator('#show-compare').click();
  assert.equal(await page.inputValue('#solution-a'), expected('by-sex-group-1.csv'));
  assert.equal(await page.inputValue('#subjectsA'), '120');
  assert.equal(await page.inputValue('#subjectsB'), '118');
  await page.locator('#status-b').filter({ hasText: "survey.csv, group '2': 6 variables × 2 factors" }).waitFor();
  await page.locator('#compare-button').click();
  await counted(page, 'comparisons', 1);
  // The two groups' factors come out matched crosswise: the survey's two sets of items.
  assert.deepEqual(await page.locator('#pairs-table tbody tr').evaluateAll((rows) => rows.map((row) =>
    [row.cells[0].textContent, row.cells[1].textContent])), [['MR1', 'MR2'], ['MR2', 'MR1']]);
  // Nothing was asked of any server once the file was open.
  assert.deepEqual(page.requests.slice(page.requestsBeforeFile), []);
  assert.deepEqual(page.errors, []);
});

test('Cancel stops a long parallel analysis; a fault names its field; an edit marks the results', async () => {
  const page = await pageWithSurvey();
  await page.fill('#parallel-simulations', '100000');
  await page.locator('#parallel-button').click();
  await page.locator('#data-progress:not([hidden])').waitFor();
  await page.locator('#data-stage').filter({ hasText: 'Simulating random data sets…' }).waitFor();
  await page.keyboard.press('Escape');
  await page.locator('#data-problem').filter({ hasText: 'Cancelled' }).waitFor();
  assert.equal(await page.inputValue('#parallel-simulations'), '100000');
  await page.fill('#parallel-simulations', '20');
  await page.fill('#efa-factors', 'two');
  await page.locator('#factor-button').click();
  await page.locator('#data-problem').filter({ hasText: /^Factors: / }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'efa-factors');
  await page.locator('#parallel-button').click();
  await counted(page, 'parallelAnalyses', 1);
  // An edit after it marks the results as made before.
  assert.equal(await page.locator('#data-stale').isVisible(), false);
  await page.fill('#data-groupBy', 'site');
  assert.equal(await page.locator('#data-stale').isVisible(), true);
  assert.deepEqual(page.errors, []);
});

// Every field and button has a name, nothing runs wider than the screen, and the screenshots
// show each width light and dark.
test('the part works at 1280 and 390 pixels, light and dark', async () => {
  for (const [width, colorScheme] of [[1280, 'dark'], [390, 'light'], [390, 'dark']]) {
    const page = await pageWithSurvey({ colorScheme, viewport: { width, height: 900 } });
    await analyse(page);
    assert.deepEqual(await unnamedControls(page, 'data'), []);
    assert.ok(await fitsItsWidth(page), `the page runs wider than ${width} pixels`);
    const shown = colorScheme === 'dark' ? 'scree-dark' : 'scree-light';
    assert.equal(await page.locator(`#scree-pictures svg.${shown}`).first().isVisible(), true);
    await screenshot(page, `factor-data-${colorScheme}-${width}`);
    assert.deepEqual(page.errors, []);
  }
});

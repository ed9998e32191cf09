// Compare Groups in headless Chromium, with the four groups the Compare Groups window's tests
// open (tests/cli/data/four_groups): opened several at once, their subjects typed in the list;
// pasted and dropped, a label edited and the target chosen; the Factors, Groups and Variables
// tables; every export the bytes tandelo-calc groups wrote (fixtures/groups/make.sh); Cancel;
// a refused label or number of subjects focused; a data file's groups sent from Factor Data; a
// group opened against the target in Compare Solutions; 1280 and 390 pixels, light and dark.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { counted, fitsItsWidth, openBrowser, screenshot, unnamedControls } = require('./browser_support.js');
const { root } = require('./module_support.js');

const data = path.join(root, 'tests', 'cli', 'data', 'four_groups');
const labels = ['north', 'south', 'east', 'west'];
const expected = (name) => fs.readFileSync(path.join(__dirname, 'fixtures', 'groups', name));
const readGroup = (label) => fs.readFileSync(path.join(data, `${label}.csv`), 'utf8');

let session;
test.before(async () => { session = await openBrowser(); });
test.after(async () => { await session.close(); });

const compared = (page, count) => counted(page, 'groupComparisons', count);
const list = (page) => page.locator('#group-list tbody tr');

// A fresh page at Compare Groups, its fields made.
async function groupsPage(options = {}) {
  const page = await session.newPage(options);
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-groups').click();
  await page.locator('#groups-flagThreshold').waitFor({ state: 'attached' });
  return page;
}

// The four groups opened at once, each group's subjects typed into the list, read.
async function withFourGroups(page, subjects) {
  await page.setInputFiles('#group-files', labels.map((label) => path.join(data, `${label}.csv`)));
  await list(page).nth(3).locator('td').nth(2).filter({ hasText: '7 × 3' }).waitFor();
  for (let g = 0; g < subjects.length; g++) await page.fill(`[aria-label="Subjects of group ${g + 1}"]`, subjects[g]);
}

async function saved(page) {
  const files = {};
  for (const name of ['csv', 'json', 'text', 'svg']) {
    const download = page.waitForEvent('download');
    await page.locator(`[data-groups-export="${name}"]`).click();
    files[name] = fs.readFileSync(await (await download).path());
  }
  return files;
}

const cellTexts = (page, table) => page.locator(`${table} tbody tr`).evaluateAll((rows) =>
  rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

test('four groups opened at once compare, their tables shown and every export the command\'s', async () => {
  const page = await groupsPage();
  await withFourGroups(page, ['210', '185', '240', '160']);
  assert.deepEqual(await cellTexts(page, '#group-list'), labels.map((label) => ['', `${label}.csv`, '7 × 3', '', 'Remove']));
  assert.deepEqual(await page.locator('#groups-target option').evaluateAll((options) => options.map((o) => o.value)),
    ['consensus', ...labels]);
  await page.fill('#groups-cutoff', '.30');
  await page.fill('#groups-permutations', '999');
  await page.locator('#groups-permutations').press('Enter');
  await compared(page, 1);
  assert.equal(await page.locator('#groups-summary').innerText(), '4 groups rotated toward their consensus (3 iterations, fit 0.9789); 7 variables, 3 factors');
  // The window's tables: the text report's figures, coloured cells with every index in their tooltips.
  const text = expected('consensus.text').toString('utf8');
  const factors = await cellTexts(page, '#groups-factors');
  assert.deepEqual(factors.map((row) => row[0]), labels);
  for (const [label, ...cells] of factors) {
    const line = text.split('\n').find((reported) => reported.startsWith(`${label} `));
    assert.deepEqual(cells.filter((cell) => !line.includes(cell)), [], line);
  }
  const first = page.locator('#groups-factors tbody td').first();
  assert.match(await first.getAttribute('title'), /^north, Verbal\nrc \+ \.9972 \(equal\)\nchi-square /);
  assert.notEqual(await first.evaluate((cell) => getComputedStyle(cell).backgroundColor), 'rgba(0, 0, 0, 0)');
  assert.deepEqual((await cellTexts(page, '#groups-groups'))[3], ['west', '160', '+ .9778', '0.002', '0.0886', '0', '6']);
  assert.equal(await page.locator('#groups-variables tbody tr').count(), 7);
  const files = await saved(page);
  for (const [format, bytes] of Object.entries(files)) {
    assert.ok(bytes.equals(expected(`consensus.${format}`)), `consensus.${format} differs from the command's`);
  }
  await screenshot(page, 'groups-light-1280');
  assert.deepEqual(page.errors, []);
});

test('pasted and dropped groups, a label edited and the target chosen, give the command\'s report', async () => {
  const page = await groupsPage();
  // Pasted, then dropped as files and as text: each keeps its text exactly.
  await page.fill('#group-text', readGroup('north'));
  await page.locator('#add-group').click();
  const drop = async (make) => page.locator('#groups').dispatchEvent('drop', { dataTransfer: await page.evaluateHandle(make,
    { south: readGroup('south'), east: readGroup('east') }) });
  await drop(({ south, east }) => {
    const files = new DataTransfer();
    files.items.add(new File([south], 'south.csv'));
    files.items.add(new File([east], 'east.csv'));
    return files;
  });
  await list(page).nth(2).waitFor();
  await drop(({ east }) => {
    const text = new DataTransfer();
    text.setData('text/plain', `${east}extra,.1,.2,abc\n`);
    return text;
  });
  await list(page).nth(3).locator('td.problem').filter({ hasText: 'not a matrix' }).waitFor();
  assert.deepEqual((await cellTexts(page, '#group-list')).map((row) => row.slice(1, 3)),
    [['pasted', '7 × 3'], ['south.csv', '7 × 3'], ['east.csv', '7 × 3'], ['dropped', 'not a matrix']]);
  assert.deepEqual(await page.locator('#group-list input[aria-label^="Label"]').evaluateAll((fields) => fields.map((f) => f.value)),
    ['group 1', 'south', 'east', 'group 4']);
  assert.match(await list(page).nth(3).locator('td.problem').getAttribute('title'), /^Line \d+, column \d+: /);
  await list(page).nth(3).getByRole('button', { name: 'Remove group 4' }).click();
  await page.setInputFiles('#group-files', path.join(data, 'west.csv'));
  await list(page).nth(3).locator('td').nth(2).filter({ hasText: '7 × 3' }).waitFor();

  // A group's number of subjects refused: it is named, and its field focused.
  await page.fill('[aria-label="Subjects of group 2"]', 'many');
  await page.locator('#groups-compare').click();
  await page.locator('#groups-problem').filter({ hasText: /^Subjects of 'south': / }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Subjects of group 2');
  // An empty label likewise.
  await page.fill('[aria-label="Subjects of group 2"]', '');
  await page.fill('[aria-label="Label of group 1"]', '');
  await page.locator('#groups-compare').click();
  await page.locator('#groups-problem').filter({ hasText: /^Label of group 1: a label is empty/ }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Label of group 1');

  // Relabelled, the pasted group is north; toward south as make.sh compares them.
  await page.fill('[aria-label="Label of group 1"]', 'north');
  for (const [g, subjects] of [[1, '210'], [3, '240'], [4, '160']]) await page.fill(`[aria-label="Subjects of group ${g}"]`, subjects);
  await page.selectOption('#groups-target', 'south');
  await page.fill('#groups-flagThreshold', '.05');
  await page.fill('#groups-permutations', '99');
  await page.fill('#groups-seed', '3');
  await page.locator('#groups-compare').click();
  await compared(page, 1);
  // The same figures; the report names the pasted group's source as the page does.
  const files = await saved(page);
  for (const format of ['text', 'csv', 'json']) {
    const command = expected(`toward-south.${format}`).toString('utf8');
    assert.equal(files[format].toString('utf8'), command.replaceAll('north.csv', 'pasted'), format);
  }
  assert.ok(files.svg.equals(expected('toward-south.svg')));
  assert.deepEqual(page.errors, []);
});

test('Cancel stops a long comparison and keeps the groups; the next one runs', async () => {
  const page = await groupsPage();
  await withFourGroups(page, []);
  await page.fill('#groups-permutations', '1000000');
  await page.locator('#groups-compare').click();
  await page.locator('#groups-progress:not([hidden])').waitFor();
  await page.locator('#groups-stage').filter({ hasText: 'Chance test after rotation: row orders…' }).waitFor();
  await page.keyboard.press('Escape');
  await page.locator('#groups-problem').filter({ hasText: 'Comparison cancelled; the groups are as they were.' }).waitFor();
  assert.equal(await list(page).count(), 4);
  assert.equal(await page.inputValue('#groups-permutations'), '1000000');
  await page.fill('#groups-permutations', '0');
  await page.locator('#groups-compare').click();
  await compared(page, 1);
  assert.equal(await page.locator('#groups-factors tbody tr').count(), 4);
  assert.deepEqual(page.errors, []);
});

// As the windows' Open Data… in Compare Groups: every group labelled by its value, its source
// the file and the group, its cases as its subjects; what tandelo-calc groups --data writes.
test('a data file\'s groups come from Factor Data and compare as groups --data does', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#tab-data').click();
  await page.locator('#efa-factors').waitFor();
  await page.setInputFiles('#data-file', path.join(root, 'tests', 'cli', 'data', 'efa', 'survey.csv'));
  await page.locator('#data-file-status').filter({ hasText: 'survey.csv' }).waitFor();
  await page.fill('#data-variables', 'v1-v6');
  await page.fill('#data-groupBy', 'site');
  await page.fill('#efa-factors', '2');
  await page.locator('#factor-button').click();
  await counted(page, 'factorings', 1);
  await page.locator('#send-all-groups').click();
  await list(page).nth(2).locator('td').nth(2).filter({ hasText: '6 × 2' }).waitFor();
  assert.deepEqual((await cellTexts(page, '#group-list')).map((row) => row[1]),
    ["survey.csv, group 'east'", "survey.csv, group 'north'", "survey.csv, group 'south'"]);
  assert.deepEqual(await page.locator('#group-list input[aria-label^="Subjects"]').evaluateAll((fields) => fields.map((f) => f.value)),
    ['78', '80', '80']);
  await page.fill('#groups-cutoff', '.30');
  await page.fill('#groups-permutations', '99');
  await page.locator('#groups-compare').click();
  await compared(page, 1);
  const files = await saved(page);
  for (const [format, bytes] of Object.entries(files)) {
    assert.ok(bytes.equals(expected(`survey-by-site.${format}`)), `survey-by-site.${format} differs from the command's`);
  }
  assert.deepEqual(page.errors, []);
});

// As the window's double-click: the target as A (the consensus as a table of its own), the
// group as B, rotated toward A, with the comparison's cut-off, permutations and seed.
test('a group opens against the target in Compare Solutions with the settings of the run', async () => {
  const page = await groupsPage();
  await withFourGroups(page, ['210', '185', '240', '160']);
  await page.fill('#groups-cutoff', '.30');
  await page.fill('#groups-permutations', '99');
  await page.fill('#groups-seed', '7');
  await page.locator('#groups-compare').click();
  await compared(page, 1);
  const westRc = (await cellTexts(page, '#groups-factors'))[3].slice(1).map((cell) => cell.split('  ')[0]);
  await page.locator('#groups-factors tbody tr').nth(3).dblclick();
  await page.locator('#compare:not([hidden])').waitFor();
  await page.locator('#status-b').filter({ hasText: 'west.csv: 7 variables × 3 factors' }).waitFor();
  await page.locator('#status-a').filter({ hasText: 'consensus: 7 variables × 3 factors' }).waitFor();
  assert.deepEqual(await page.evaluate(() => ['subjectsA', 'subjectsB', 'cutoff', 'permutations', 'seed', 'rotation']
    .map((id) => document.getElementById(id).value)), ['795', '160', '.30', '99', '7', 'procrustes']);
  await page.locator('#compare-button').click();
  await counted(page, 'comparisons', 1);
  assert.deepEqual(await page.locator('#pairs-table tbody tr').evaluateAll((rows) => rows.map((row) => row.cells[3].textContent)), westRc);
  // Return on a row of the Groups table sends that group.
  await page.locator('#tab-groups').click();
  await page.locator('#groups-groups tbody tr').nth(1).focus();
  await page.keyboard.press('Enter');
  await page.locator('#status-b').filter({ hasText: 'south.csv: ' }).waitFor();
  assert.deepEqual(page.errors, []);
});

// Every field and button has a name, nothing runs wider than the screen, a wide table says it
// scrolls, and the screenshots show each width light and dark.
test('the part works at 1280 and 390 pixels, light and dark', async () => {
  for (const [width, colorScheme] of [[1280, 'dark'], [390, 'light'], [390, 'dark']]) {
    const page = await groupsPage({ colorScheme, viewport: { width, height: 900 } });
    await withFourGroups(page, ['210', '185', '240', '160']);
    await page.locator('#groups-compare').click();
    await compared(page, 1);
    assert.deepEqual(await unnamedControls(page, 'groups'), []);
    assert.ok(await fitsItsWidth(page), `the page runs wider than ${width} pixels`);
    // Laid out once scrolled near (content-visibility), the table of variables is too wide for
    // a phone.
    const variables = page.locator('#groups-variables').locator('..');
    await variables.scrollIntoViewIfNeeded();
    if (width === 390) await page.locator('.table-scroll[data-overflows] > #groups-variables').waitFor();
    assert.equal(await variables.getAttribute('data-overflows') !== null, width === 390);
    assert.equal(await variables.locator('xpath=following-sibling::p[1]').isVisible(), width === 390);
    await screenshot(page, `groups-${colorScheme}-${width}`);
    assert.deepEqual(page.errors, []);
  }
});

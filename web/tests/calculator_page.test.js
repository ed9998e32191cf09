// The calculator in headless Chromium: filled by keyboard alone, opened from a shared link,
// pasted text kept as text, the page's policy and its requests, screenshots light and dark.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { counted, openBrowser, paste, screenshot } = require('./browser_support.js');

const sample1 = {
  variables: '5', subjects1: '100', subjects2: '100', salience: '.30',
  factor1: '.996\n.007\n.982\n.449\n-.004', factor2: '.981\n.015\n.963\n.524\n-.022',
};
const sample1Link = '#variables=5&subjects1=100&subjects2=100&salience=.30' +
  '&factor1=.996%0A.007%0A.982%0A.449%0A-.004&factor2=.981%0A.015%0A.963%0A.524%0A-.022';

let session;
test.before(async () => { session = await openBrowser(); });
test.after(async () => { await session.close(); });

async function results(page) {
  return page.evaluate(() => ['rOut', 'chiOut', 'pOut', 'sOut'].map((id) => document.getElementById(id).value));
}

const calculations = (page, count) => counted(page, 'calculations', count);

test('the calculator is filled and calculated by keyboard alone', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#variables').focus();
  // A letter is not a key the count fields take; digits are.
  await page.keyboard.type('x5');
  assert.equal(await page.inputValue('#variables'), '5');
  await page.keyboard.press('Tab');
  await page.keyboard.type('100');
  await page.keyboard.press('Tab');
  await page.keyboard.type('100');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('.30');
  await page.keyboard.press('Tab');
  for (const [column, loadings] of [['factor1', sample1.factor1], ['factor2', sample1.factor2]]) {
    assert.equal(await page.evaluate(() => document.activeElement.id), column);
    for (const line of loadings.split('\n')) {
      await page.keyboard.type(line);
      if (line !== loadings.split('\n').at(-1)) await page.keyboard.press('Enter');
    }
    await page.keyboard.press('Tab');
  }
  // From the second column Tab reaches Calculate; Space presses it.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'calculate');
  await page.keyboard.press('Space');
  await calculations(page, 1);
  assert.deepEqual(await results(page), ['+ .9985', '7.335', '.01', '1.000']);
  assert.match(await page.inputValue('#factor1'), /Data as read\n0\.996\n0\.007\n0\.982\n0\.449\n-0\.004\n$/);
  assert.deepEqual(page.errors, []);
});

test('typing is held to the field\'s limits, pasting is not', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  await page.locator('#variables').focus();
  await page.keyboard.type('123');
  assert.equal(await page.inputValue('#variables'), '12');
  await page.keyboard.press('Control+A');
  await paste(page, '1,940 subjects');
  assert.equal(await page.inputValue('#variables'), '1,940 subjects');
  await page.locator('#calculate').click();
  await calculations(page, 1);
  assert.equal(await page.locator('#messages').innerText(), 'Variables must range from 2-99');
  assert.equal(await page.locator('#messages').getAttribute('aria-live'), 'polite');
});

test('a shared link fills the fields and calculates, and Copy link makes the same link', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/${sample1Link}`);
  await calculations(page, 1);
  assert.deepEqual(await results(page), ['+ .9985', '7.335', '.01', '1.000']);
  assert.equal(await page.inputValue('#salience'), '.30');
  const firstResult = Number(await page.evaluate(() => document.body.dataset.firstResultMs));
  assert.ok(firstResult > 0);

  // The link made from the filled fields carries each field's exact text.
  await page.locator('#clear').click();
  for (const [name, value] of Object.entries(sample1)) await page.fill(`#${name}`, value);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await page.locator('#copy-link').click();
  const link = await page.inputValue('#share-link');
  assert.equal(link, `${session.origin}/${sample1Link}`);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  assert.equal(await page.evaluate(() => location.hash), sample1Link);
});

// Calculate appends "Data as read" to each column; a link carries the columns as given, so
// that opening it and copying it again gives the same link however often it goes round.
test('a link carries the columns as given, without the blocks Calculate appended', async () => {
  const page = await session.newPage();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(`${session.origin}/${sample1Link}`);
  await calculations(page, 1);
  for (let round = 1; round <= 2; round++) {
    assert.match(await page.inputValue('#factor1'), /Data as read/);
    await page.locator('#copy-link').click();
    assert.equal(await page.inputValue('#share-link'), `${session.origin}/${sample1Link}`, `round ${round}`);
    await page.locator('#calculate').click();
    await calculations(page, round + 1);
  }
  // Two Calculates appended two blocks; an edit of the column as given is carried, the blocks not.
  assert.equal((await page.inputValue('#factor2')).split('Data as read').length, 4);
  const select = (from, to) => page.locator('#factor2').evaluate((field, [start, end]) => {
    field.focus();
    const place = (at) => (at < 0 ? field.value.length : at);
    field.setSelectionRange(place(start), place(end));
  }, [from, to]);
  await select(0, 4);
  await page.keyboard.type('.975');
  await page.locator('#copy-link').click();
  assert.equal(await page.inputValue('#share-link'),
    `${session.origin}/${sample1Link.replace('factor2=.981', 'factor2=.975')}`);
  // Once the user types after the blocks, the whole column is theirs.
  await select(-1, -1);
  await page.keyboard.type('.5');
  await page.locator('#copy-link').click();
  const carried = decodeURIComponent(await page.inputValue('#share-link')).split('factor2=')[1];
  assert.equal(carried, `${await page.inputValue('#factor2')}`);
  assert.match(carried, /^\.975\n[^]*Data as read[^]*Data as read[^]*\n\.5$/);
  assert.deepEqual(page.errors, []);
});

test('pasted names and numbers stay text: markup in a column is shown, never made', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  const markup = '<img src=x onerror=alert(1)>';
  await page.fill('#variables', '2');
  await page.locator('#factor1').focus();
  await paste(page, `${markup}\n.5`);
  await page.fill('#factor2', '.5\n.6');
  await page.locator('#calculate').click();
  await calculations(page, 1);
  assert.ok((await page.inputValue('#factor1')).startsWith(markup));
  assert.equal(await page.locator('img').count(), 0);
  assert.deepEqual(page.errors, []);
});

test('the page asks nothing of any other host, under a policy that allows only itself', async () => {
  const page = await session.newPage();
  await page.goto(`${session.origin}/${sample1Link}`);
  await calculations(page, 1);
  await page.locator('#tab-help').click();
  await page.locator('#help-text h3').first().waitFor();
  const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
  assert.equal(policy, "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'");
  assert.ok(page.requests.length > 5);
  for (const url of page.requests) assert.ok(url.startsWith(`${session.origin}/`), url);
  assert.match(await page.locator('#help-text').innerText(), /Rc = \.9985/);
});

test('screenshots of the calculator, light and dark, wide and phone-sized', async () => {
  for (const colorScheme of ['light', 'dark']) {
    for (const width of [1280, 390]) {
      const page = await session.newPage({ colorScheme, viewport: { width, height: 900 } });
      await page.goto(`${session.origin}/${sample1Link}`);
      await calculations(page, 1);
      // Nothing wider than the screen: no sideways scrolling on a phone.
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
      await screenshot(page, `calculator-${colorScheme}-${width}`);
    }
  }
});

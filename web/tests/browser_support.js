// What the browser tests share: the built page served on a free port of this machine and
// Debian's Chromium driven headless by playwright-core (no browser of its own is fetched).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('../serve.js');
const { root, site } = require('./module_support.js');

const chromiumPath = process.env.TANDELO_CHROMIUM || '/usr/bin/chromium';
const screenshots = path.join(root, 'build-web', 'screenshots');

// Starts the server and the browser once for a test file; `close` ends both.
async function openBrowser() {
  const server = await serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  // Root has no user namespaces for Chromium's sandbox here.
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  return {
    origin,
    browser,
    // A fresh page that fails the test on any script error and records every request.
    async newPage(options = {}) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
      const page = await context.newPage();
      page.errors = [];
      page.requests = [];
      page.on('pageerror', (error) => page.errors.push(error.message));
      page.on('request', (request) => page.requests.push(request.url()));
      page.on('dialog', (dialog) => {
        page.errors.push(`a dialog opened: ${dialog.message()}`);
        dialog.dismiss();
      });
      return page;
    },
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A paste with Ctrl+V from the clipboard, as a user makes it, over what the field holds
// selected when `selector` is given.
async function paste(page, text, selector = null) {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  if (selector) {
    await page.locator(selector).focus();
    await page.keyboard.press('Control+A');
  }
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press('Control+V');
}

// Waits until the page has done `count` of something it counts on <body> (data-NAME).
async function counted(page, name, count) {
  await page.waitForFunction(([key, n]) => Number(document.body.dataset[key] || 0) >= n, [name, count]);
}

// The fields and buttons in the part `part` (its id) that carry no name: no label, no
// aria-label and no text; each as its markup.
async function unnamedControls(page, part) {
  return page.locator(`#${part} input, #${part} select, #${part} button, #${part} textarea`).evaluateAll((controls) =>
    controls.filter((control) => control.labels?.length === 0 && !control.getAttribute('aria-label') &&
      !control.textContent.trim()).map((control) => control.outerHTML));
}

// Whether the page is no wider than its window: no sideways scrolling on a phone.
const fitsItsWidth = (page) => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);

async function screenshot(page, name) {
  fs.mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: path.join(screenshots, `${name}.png`), fullPage: true });
}

module.exports = { openBrowser, paste, counted, screenshot, screenshots, unnamedControls, fitsItsWidth };

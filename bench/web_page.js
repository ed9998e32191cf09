// The web page's benchmark: the size of its WebAssembly and JavaScript, the time from opening
// a shared link to its first result, and a 99 x 500 against 99 x 500 comparison in the page
// (Compare pressed to results shown, and to the last of the matched pairs' rows) beside the native `tandelo-calc compare` on the same
// files, taken turn about so that both meet the same load.
//   node bench/web_page.js [runs]     (after scripts/web.sh --build-only and a native build/)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const root = path.resolve(__dirname, '..');
const { chromium } = require(path.join(root, 'web', 'node_modules', 'playwright-core'));
const { serve } = require(path.join(root, 'web', 'serve.js'));

const runs = Number(process.argv[2] || 5);
const site = path.join(root, 'build-web', 'web', 'site');
const calc = process.env.TANDELO_CALC || path.join(root, 'build', 'cli', 'tandelo-calc');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function matrix(seed, variables, factors) {
  const rows = [',' + Array.from({ length: factors }, (_, f) => `F${f + 1}`).join(',')];
  for (let v = 0; v < variables; v++) {
    const cells = Array.from({ length: factors }, (_, f) => String(Math.round(Math.sin(seed * 7.1 + v * 13.7 + f * 3.3) * 900) / 1000));
    rows.push(`v${v + 1},${cells.join(',')}`);
  }
  return rows.join('\n') + '\n';
}

(async () => {
  const bytes = fs.readdirSync(site).filter((name) => /\.(js|wasm)$/.test(name))
    .reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  console.log(`WebAssembly and JavaScript: ${(bytes / 1e6).toFixed(3)} MB`);

  const server = await serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const link = '/#variables=5&subjects1=100&subjects2=100&salience=.30&factor1=.996%0A.007%0A.982%0A.449%0A-.004' +
    '&factor2=.981%0A.015%0A.963%0A.524%0A-.022';
  const firsts = [];
  for (let run = 0; run < runs; run++) {
    const page = await browser.newPage();
    await page.goto(origin + link);
    await page.waitForFunction(() => document.body.dataset.firstResultMs);
    firsts.push(Number(await page.evaluate(() => document.body.dataset.firstResultMs)));
    await page.close();
  }
  console.log(`shared link, opening to first result: median ${median(firsts)} ms of ${firsts.join(', ')}`);

  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tandelo-web-bench-'));
  const [a, b] = [matrix(1, 99, 500), matrix(2, 99, 500)];
  fs.writeFileSync(path.join(scratch, 'a.csv'), a);
  fs.writeFileSync(path.join(scratch, 'b.csv'), b);
  const page = await browser.newPage();
  await page.goto(origin + '/');
  await page.locator('#tab-compare').click();
  await page.fill('#solution-a', a);
  await page.fill('#solution-b', b);
  const inPage = [];
  const filled = [];
  const native = [];
  for (let run = 0; run < runs; run++) {
    const before = Number(await page.evaluate(() => {
      delete document.body.dataset.filledMs;
      return document.body.dataset.comparisons || 0;
    }));
    await page.locator('#compare-button').click();
    await page.waitForFunction((n) => Number(document.body.dataset.comparisons || 0) > n, before, { timeout: 120000 });
    inPage.push(Number(await page.evaluate(() => document.body.dataset.comparedMs)));
    await page.waitForFunction(() => document.body.dataset.filledMs);
    filled.push(Number(await page.evaluate(() => document.body.dataset.filledMs)));
    const started = process.hrtime.bigint();
    execFileSync(calc, ['compare', 'a.csv', 'b.csv'], { cwd: scratch, stdio: ['ignore', 'ignore', 'ignore'] });
    native.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  console.log(`99 x 500 against 99 x 500 in the page: median ${median(inPage)} ms of ${inPage.join(', ')}`);
  console.log(`  its table of 500 matched pairs complete: median ${median(filled)} ms of ${filled.join(', ')}`);
  console.log(`the same, native tandelo-calc compare: median ${Math.round(median(native))} ms of ${native.map(Math.round).join(', ')}`);
  console.log(`page / native: ${(median(inPage) / median(native)).toFixed(2)}`);
  await browser.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
})();

// The browser build's figures: the download's size (each file compressed as a static host serves it,
// gzip -9 and brotli) and how long the first level takes to show after the navigation in headless
// Chromium on a phone-sized screen, over several cold loads (fresh browser profile: no cache, no service
// worker) and warm loads (the same profile again: the service worker's copy).
//   node web/tools/measure.js [SITE_DIR] [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');
const { chromium } = require(path.join(__dirname, '..', '..', 'node_modules', 'playwright-core'));

const site = process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web');
const runs = Number(process.argv[3] || 5);

function sizes() {
  let raw = 0, gz = 0, br = 0;
  const rows = [];
  for (const name of fs.readdirSync(site).sort()) {
    const data = fs.readFileSync(path.join(site, name));
    const g = zlib.gzipSync(data, { level: 9 }).length;
    const b = zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    rows.push(`  ${name.padEnd(24)} ${String(data.length).padStart(9)} ${String(g).padStart(9)} ${String(b).padStart(9)}`);
    raw += data.length;
    gz += g;
    br += b;
  }
  console.log('  file                          bytes      gzip    brotli');
  console.log(rows.join('\n'));
  console.log(`  ${'all'.padEnd(24)} ${String(raw).padStart(9)} ${String(gz).padStart(9)} ${String(br).padStart(9)}`);
}

async function main() {
  sizes();
  const server = spawn('/usr/bin/python3', [path.join(__dirname, 'serve.py'), site, '0']);
  const url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const first = async (page) => {
    await page.waitForFunction(() => window.inkling && window.inkling.firstLevelMs !== null, null, { timeout: 20000 });
    return page.evaluate(() => window.inkling.firstLevelMs);
  };
  const cold = [];
  const warm = [];
  const busy = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url);
    cold.push(await first(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
    const again = await context.newPage();
    await again.goto(url);
    warm.push(await first(again));
    // The frames that follow, on the level: the script's time per frame (the game and its WebGL calls).
    const from = await again.evaluate(() => ({ frames: window.inkling.frames, busy: window.inkling.busyMs }));
    await again.waitForFunction((n) => window.inkling.frames >= n + 300, from.frames, { timeout: 30000 });
    const to = await again.evaluate(() => ({ frames: window.inkling.frames, busy: window.inkling.busyMs }));
    busy.push((to.busy - from.busy) / (to.frames - from.frames));
    await context.close();
  }
  const show = (xs) => xs.map((x) => x.toFixed(0)).join(', ') + ` ms (median ${[...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)].toFixed(0)})`;
  console.log('first level shown after the navigation, cold: ' + show(cold));
  console.log('first level shown after the navigation, warm: ' + show(warm));
  console.log('time per frame on level 1, 300 frames: ' + busy.map((x) => x.toFixed(2)).join(', ') + ' ms');
  await browser.close();
  server.kill();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});

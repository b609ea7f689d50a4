// The browser build in a real browser: headless Chromium on a phone-sized touch screen.
//   1. level 1 as the page draws it matches the desktop's render of the same frame (same layout, edges
//      anti-aliased differently: a small share of pixels may differ);
//   2. a touch stroke along level 1's solution wins it, a tap on the next button starts level 2, and after
//      a reload without a network (the service worker's copy) the game is on level 2;
//   3. a damaged stored progress starts fresh with one console line.
// Also prints how long the first level took to show after the navigation.
//
// node browser_test.js URL DESKTOP_PNG FRAME   (run by tests/web/run.sh)
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require(path.join(__dirname, '..', '..', 'node_modules', 'playwright-core'));

const [url, desktopPng, frameArg] = process.argv.slice(2);
const FRAME = Number(frameArg);
// A phone: 360 x 640 CSS pixels at twice the density, so the canvas is the desktop's 720 x 1280.
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function check(ok, message) {
  if (!ok) throw new Error(message);
}

async function waitFor(page, predicate, arg, what, timeout = 20000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 16 });
  } catch (e) {
    const state = await page.evaluate(() => ({ failed: window.inkling && window.inkling.failed,
      raises: window.inkling ? window.inkling.raises.slice(-8) : [] }));
    throw new Error(`timed out waiting for ${what}; last raises: ${JSON.stringify(state)}`);
  }
}

const raised = (name, count = 1) =>
  `window.inkling && window.inkling.raises.filter((l) => l.endsWith(' ${name}')).length >= ${count}`;

async function openGame(browser, query = '') {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  await page.goto(url + query);
  return { context, page, consoleLines };
}

/// Touch points in CSS pixels for canvas pixels.
async function toPage(page, points) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('game');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  return points.map(([x, y]) => ({ x: box.left + x * box.sx, y: box.top + y * box.sy }));
}

async function nextFrame(page) {
  const before = await page.evaluate(() => window.inkling.frames);
  await page.waitForFunction((n) => window.inkling.frames > n, before, { polling: 4 });
}

/// One finger along `points` (CSS pixels), one move a game frame, as a player's finger.
async function stroke(page, cdp, points) {
  const touch = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch(points[0]) });
  await nextFrame(page);
  for (const p of points.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touch(p) });
    await nextFrame(page);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await nextFrame(page);
}

async function compareWithDesktop(browser) {
  const { context, page } = await openGame(browser, `?frames=${FRAME + 1}`);
  await waitFor(page, `window.inkling && window.inkling.frames >= ${FRAME + 1}`, null, `frame ${FRAME}`);
  const png = fs.readFileSync(desktopPng).toString('base64');
  const result = await page.evaluate(async (data) => {
    const game = document.getElementById('game');
    const w = game.width;
    const h = game.height;
    const read = async (source) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const ctx = c.getContext('2d');
      ctx.drawImage(source, 0, 0, w, h);
      return ctx.getImageData(0, 0, w, h).data;
    };
    const blob = await (await fetch('data:image/png;base64,' + data)).blob();
    const desktop = await createImageBitmap(blob);
    if (desktop.width !== w || desktop.height !== h) return { size: [desktop.width, desktop.height, w, h] };
    const a = await read(game);
    const b = await read(desktop);
    // Pixels that differ clearly, in all and per block of 16 x 16: edges differ in thin lines, a shape out
    // of place or missing fills whole blocks.
    const B = 16;
    const blocks = new Uint16Array(Math.ceil(w / B) * Math.ceil(h / B));
    let differing = 0;
    let total = 0;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = (y * w + x) * 4;
        const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
        total += d;
        if (d > 40) {
          differing++;
          blocks[Math.floor(y / B) * Math.ceil(w / B) + Math.floor(x / B)]++;
        }
      }
    }
    let worst = 0;
    for (const n of blocks) worst = Math.max(worst, n);
    return { share: differing / (w * h), mean: total / (w * h), worstBlock: worst / (B * B) };
  }, png);
  await context.close();
  check(!result.size, `the canvas and the desktop render differ in size: ${JSON.stringify(result.size)}`);
  console.log(`level 1 against the desktop: ${(result.share * 100).toFixed(2)}% of pixels differ, mean ` +
              `difference ${result.mean.toFixed(2)} of 255, at most ${(result.worstBlock * 100).toFixed(0)}% of ` +
              `a 16 x 16 block`);
  // Edges anti-aliased by the canvas's multisampling against the desktop's coverage differ in thin lines.
  check(result.share < 0.02 && result.worstBlock < 0.4,
        `level 1 differs from the desktop's render: ${JSON.stringify(result)}`);
}

async function playLevelOneAndReload(browser) {
  const { context, page } = await openGame(browser);
  await waitFor(page, raised('LevelEvents.OnLevelStarted'), null, 'level 1');
  const firstLevelMs = await page.evaluate(() => window.inkling.firstLevelMs);
  console.log(`first level shown ${firstLevelMs.toFixed(0)} ms after the navigation`);
  await waitFor(page, '!!(window.inkling.api && window.inkling.api.solution().length)', null, 'a solution');
  // Wait as a player does until the picture takes the stroke.
  for (let i = 0; i < 30; i++) await nextFrame(page);
  const cdp = await context.newCDPSession(page);
  const solution = await page.evaluate(() => window.inkling.api.solution());
  await stroke(page, cdp, await toPage(page, solution));
  await waitFor(page, raised('LevelEvents.OnLevelWon'), null, 'the win of level 1');

  await waitFor(page, '(() => { const e = window.inkling.api.element("NextButton"); return e && e[4]; })()', null,
                'the next button');
  const [x, y, w, h] = await page.evaluate(() => window.inkling.api.element('NextButton'));
  const [centre] = await toPage(page, [[x + w / 2, y + h / 2]]);
  await page.touchscreen.tap(centre.x, centre.y);
  await waitFor(page, raised('LevelEvents.OnLevelStarted', 2), null, 'level 2 after the next button');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('inkling.prefs')));
  check(stored && stored.Level === 1 && stored.LevelShow === 2,
        `the stored progress after level 1 is ${JSON.stringify(stored)}`);

  // Installable: the manifest reads without errors. Offline: the reload comes from the service worker.
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && manifest.url.endsWith('manifest.webmanifest'),
        `the web app manifest: ${JSON.stringify(manifest.errors)}`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, raised('LevelEvents.OnLevelStarted'), null, 'a level after the reload, offline');
  const after = await page.evaluate(() => window.inkling.api.prefs());
  check(after.Level === 1 && after.LevelShow === 2, `after the reload the game is at ${JSON.stringify(after)}`);
  await context.close();
}

async function damagedStorageStartsFresh(browser) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      localStorage.setItem('inkling.prefs', '{"Level": 4, "LevelShow": ');
      sessionStorage.setItem('seeded', '1');
    }
  });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(url);
  await waitFor(page, raised('LevelEvents.OnLevelStarted'), null, 'level 1 on damaged storage');
  const prefs = await page.evaluate(() => window.inkling.api.prefs());
  check(prefs.Level === 0, `damaged storage did not start fresh: ${JSON.stringify(prefs)}`);
  const notes = lines.filter((l) => l.includes('stored progress'));
  check(notes.length === 1, `expected one console line about the stored progress, got ${JSON.stringify(notes)}`);
  await context.close();
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.INKLING_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox', '--use-angle=swiftshader'] });
  let status = 0;
  try {
    await compareWithDesktop(browser);
    await playLevelOneAndReload(browser);
    await damagedStorageStartsFresh(browser);
    console.log('the browser build passed');
  } catch (e) {
    console.error('browser test failed: ' + e.message);
    status = 1;
  } finally {
    await browser.close();
  }
  process.exit(status);
})();

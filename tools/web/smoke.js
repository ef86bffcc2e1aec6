// The page in headless Chromium, as a player on a phone would meet it: node tools/web/smoke.js
// PAGE_DIR OUT_DIR. Loads the page on a portrait phone viewport, checks the first frame and
// the frame rate of the opening, the menu and Game 1, taps through the menu into Game 1,
// reloads and checks that the store kept the first launch, and saves a screenshot of each
// screen in OUT_DIR. Prints the figures as JSON; exit status 1 on a failed check.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve.js');

const kViewport = {width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
// Where the player taps, in CSS pixels of that viewport (the game's display is the viewport).
const kTaps = {
  opening: [206, 380],  // anywhere: the skip button comes up
  skipButton: [206, 777],
  play: [206, 745],  // the menu's play button opens the game list
  game01Card: [206, 440],
  flap: [206, 600],
};
const kMinFps = Number(process.env.MOXEL_SMOKE_MIN_FPS || 20);

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node smoke.js PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.error(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  return ok;
}

// The game's trace arrives on the console, one JSON object a line.
function watchTrace(page, events) {
  page.on('console', (msg) => {
    const text = msg.text();
    if (text.startsWith('{')) {
      try {
        events.push(JSON.parse(text));
      } catch (e) { /* not a trace line */ }
    } else if (msg.type() === 'error' || msg.type() === 'warning' || msg.type() === 'warn') {
      console.error(`page: ${text}`);
    }
  });
  page.on('pageerror', (err) => console.error(`page error: ${err.message}`));
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (test()) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return check(false, `${what} within ${seconds} s`);
}

const sceneIs = (events, name) => () => {
  const scenes = events.filter((e) => e.ev === 'scene');
  return scenes.length > 0 && scenes[scenes.length - 1].name === name;
};

// Animation frames the page got over a few seconds (the game draws one frame in each).
async function frameRate(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function tick(now) {
      frames++;
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve(frames * 1000 / (now - start));
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

// Colours on the canvas, read in an animation frame right after the game drew it.
async function canvasColours(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const copy = document.createElement('canvas');
    copy.width = 64;
    copy.height = 128;
    const g = copy.getContext('2d');
    g.drawImage(document.getElementById('canvas'), 0, 0, 64, 128);
    const d = g.getImageData(0, 0, 64, 128).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    resolve(seen.size);
  })));
}

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

async function main() {
  let port = 0;
  const server = serve(pageDir, 0, (p) => { port = p; });
  while (!port) await new Promise((r) => setTimeout(r, 10));
  const browser = await puppeteer.launch({
    executablePath: process.env.MOXEL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Containers often have a small /dev/shm: Chromium then keeps its shared memory in /tmp.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--disable-dev-shm-usage',
           '--autoplay-policy=user-gesture-required',
           `--window-size=${kViewport.width},${kViewport.height}`],
  });
  const figures = {};
  try {
    const page = await browser.newPage();
    await page.setViewport(kViewport);
    const events = [];
    watchTrace(page, events);
    const url = `http://127.0.0.1:${port}/?trace`;

    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction('window.moxelFirstFrameAt !== undefined', {timeout: 30000});
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.moxelFirstFrameAt));
    check(figures.firstFrameMs < 10000, `first frame after ${figures.firstFrameMs} ms`);
    if (!await waitFor('the opening', sceneIs(events, 'Opening'), 20)) return;
    await new Promise((r) => setTimeout(r, 3000));
    const colours = await canvasColours(page);
    check(colours > 8, `the opening draws a picture (${colours} colours)`);
    figures.openingFps = Math.round(await frameRate(page, 3));
    check(figures.openingFps >= kMinFps, `opening at ${figures.openingFps} frames a second`);
    await page.screenshot({path: path.join(outDir, 'opening.png')});

    await tap(page, kTaps.opening);
    await new Promise((r) => setTimeout(r, 1000));
    await tap(page, kTaps.skipButton);
    if (!await waitFor('the menu after the skip', sceneIs(events, 'Menu'), 10)) return;
    await new Promise((r) => setTimeout(r, 2000));
    figures.menuFps = Math.round(await frameRate(page, 3));
    check(figures.menuFps >= kMinFps, `menu at ${figures.menuFps} frames a second`);
    await page.screenshot({path: path.join(outDir, 'menu.png')});

    await tap(page, kTaps.play);
    await new Promise((r) => setTimeout(r, 1000));
    await page.screenshot({path: path.join(outDir, 'game_list.png')});
    await tap(page, kTaps.game01Card);
    if (!await waitFor('Game 1 from its card', sceneIs(events, 'Game_01'), 10)) return;
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({path: path.join(outDir, 'game1_ready.png')});
    // Flapping while the frames are counted: the run is under way.
    let flapping = true;
    const flaps = (async () => {
      while (flapping) {
        await tap(page, kTaps.flap);
        await new Promise((r) => setTimeout(r, 350));
      }
    })();
    await new Promise((r) => setTimeout(r, 1000));
    figures.game1Fps = Math.round(await frameRate(page, 3));
    await page.screenshot({path: path.join(outDir, 'game1.png')});
    flapping = false;
    await flaps;
    check(events.some((e) => e.ev === 'state' && e.to === 'Play'), 'Game 1 is played');
    check(figures.game1Fps >= kMinFps, `Game 1 at ${figures.game1Fps} frames a second`);

    // Untouched, the bear soon falls: the run ends, and the store counts it.
    await waitFor('the end of the run', () => events.some((e) => e.ev === 'store' && e.key === 'GameOverCount' && e.value >= 1), 40);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({path: path.join(outDir, 'game1_over.png')});

    // The store outlives the page: once a run has ended, a launch goes to the menu.
    await page.evaluate(() => new Promise((resolve) => {
      document.dispatchEvent(new Event('visibilitychange'));
      setTimeout(resolve, 500);
    }));
    events.length = 0;
    await page.reload({waitUntil: 'load'});
    await waitFor('a scene after the reload', () => events.some((e) => e.ev === 'scene' && e.index > 0), 20);
    const first = events.find((e) => e.ev === 'scene' && e.index > 0);
    check(first && first.name === 'Menu', `after a reload the game starts in ${first ? first.name : 'nothing'} (Menu)`);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({path: path.join(outDir, 'menu_after_reload.png')});
  } finally {
    await browser.close();
    server.close();
    console.log(JSON.stringify(figures));
  }
}

main().then(() => {
  if (failures.length) {
    console.error(`smoke test: ${failures.length} failed: ${failures.join('; ')}`);
    process.exit(1);
  }
  console.error('smoke test: passed');
}, (err) => {
  console.error(`smoke test: ${err.stack || err}`);
  process.exit(1);
});

#!/usr/bin/env node
// The first frame of the browser game in headless Chromium (360 x 640 at 2x, a fresh profile:
// a first visit over the loopback; then a later visit, from the service worker's cache) beside
// the cold start of the desktop game (a new process, headless, to its first frame):
//   node bench/web-first-frame.js [RUNS]
// Needs build-web/site (scripts/build-web), build/bin/crossword (./run) and puppeteer-core in
// build-web/npm (scripts/test-web installs it). Prints the median of RUNS (default 5) of each.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const root = path.resolve(__dirname, '..');
const runs = Number(process.argv[2] || 5);
const puppeteer = require(require.resolve('puppeteer-core', { paths: [path.join(root, 'build-web/npm')] }));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

function nativeColdStart() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-bench-'));
  const t0 = process.hrtime.bigint();
  const r = spawnSync(path.join(root, 'build/bin/crossword'), ['--headless', '--frames', '1', '--data-dir', data],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' } });
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  fs.rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error('the desktop game failed: ' + r.stderr);
  return ms;
}

async function webFirstFrames(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-bench-profile-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'] });
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
  const times = [];
  for (let visit = 0; visit < 2; ++visit) {
    if (visit === 0) await page.goto(url); else await page.reload();
    await page.waitForFunction('window.crosswordFirstFrame', { timeout: 60000 });
    times.push(await page.evaluate(() => window.crosswordFirstFrame));
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 }).catch(() => {});
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return times;
}

(async () => {
  const server = spawn(path.join(root, 'scripts/serve-web'), ['--port', '0']);
  const url = await new Promise((r) => server.stdout.on('data', (d) => { const m = /http\S+/.exec(String(d)); if (m) r(m[0]); }));
  const native = [], first = [], later = [];
  try {
    for (let i = 0; i < runs; ++i) {
      native.push(nativeColdStart());
      const [a, b] = await webFirstFrames(url);
      first.push(a);
      later.push(b);
    }
  } finally {
    server.kill();
  }
  const n = median(native);
  console.log(`desktop cold start to the first frame:     ${n.toFixed(0)} ms`);
  console.log(`browser, first visit, to the first frame:  ${median(first).toFixed(0)} ms (${(median(first) / n).toFixed(2)}x)`);
  console.log(`browser, later visit (service worker):     ${median(later).toFixed(0)} ms (${(median(later) / n).toFixed(2)}x)`);
  const sizes = JSON.parse(fs.readFileSync(path.join(root, 'build-web/site/sizes.json'), 'utf8'));
  const mb = (x) => (x / 1048576).toFixed(2) + ' MB';
  console.log(`transfer (brotli): before the game is up ${mb(sizes.firstVisitBrotli)}, the whole site ${mb(sizes.totalBrotli)}`);
})();

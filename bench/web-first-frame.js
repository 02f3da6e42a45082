#!/usr/bin/env node
// The first frame of the browser game in headless Chromium (360 x 640 at 2x, a fresh profile:
// a first visit over the loopback; then a later visit, from the service worker's cache) beside
// the cold start of the desktop game (a new process, headless, to its first frame):
//   node bench/web-first-frame.js [RUNS] [SITE_DIR...]
// Needs build-web/site (scripts/build-web) unless sites are named, build/bin/crossword (./run)
// and puppeteer-core in build-web/npm (scripts/test-web installs it). Prints the median of RUNS
// (default 5) of each, and where the first visit's time goes (the marks the page sets on its
// performance timeline). Several sites (e.g. a build before and after a change) are measured
// in turn within each run, so that they share the machine's load.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const root = path.resolve(__dirname, '..');
const runs = Number(process.argv[2] || 5);
const sites = process.argv.length > 3 ? process.argv.slice(3).map((s) => path.resolve(s)) : [path.join(root, 'build-web/site')];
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

function serve(site) {
  const server = spawn(path.join(root, 'scripts/serve-web'), ['--port', '0', site]);
  return new Promise((resolve) => server.stdout.on('data', (d) => {
    const m = /http\S+/.exec(String(d));
    if (m) resolve({ server, url: m[0] });
  }));
}

// The first frame of a first and of a later visit, and the marks of each.
async function webFirstFrames(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-bench-profile-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'] });
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
  const times = [];
  const marks = [];
  for (let visit = 0; visit < 2; ++visit) {
    if (visit === 0) await page.goto(url); else await page.reload();
    await page.waitForFunction('window.crosswordFirstFrame', { timeout: 60000 });
    times.push(await page.evaluate(() => window.crosswordFirstFrame));
    {
      marks[visit] = await page.evaluate(() => {
        const out = {};
        for (const e of performance.getEntriesByType('resource')) {
          const name = e.name.replace(location.origin + '/', '');
          if (/^crossword\.(wasm|data)$/.test(name)) out[name + ' in'] = e.responseEnd;
        }
        for (const e of performance.getEntriesByType('mark')) out[e.name] = e.startTime;
        return out;
      });
    }
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 }).catch(() => {});
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return { first: times[0], later: times[1], marks: marks[0], laterMarks: marks[1] };
}

(async () => {
  const served = [];
  for (const site of sites) served.push(await serve(site));
  const native = [];
  const results = sites.map(() => ({ first: [], later: [], marks: {}, laterMarks: {} }));
  try {
    for (let i = 0; i < runs; ++i) {
      native.push(nativeColdStart());
      for (let s = 0; s < sites.length; ++s) {
        const r = await webFirstFrames(served[s].url);
        results[s].first.push(r.first);
        results[s].later.push(r.later);
        for (const [k, v] of Object.entries(r.marks)) (results[s].marks[k] = results[s].marks[k] || []).push(v);
        for (const [k, v] of Object.entries(r.laterMarks)) (results[s].laterMarks[k] = results[s].laterMarks[k] || []).push(v);
      }
    }
  } finally {
    for (const { server } of served) server.kill();
  }
  const n = median(native);
  console.log(`desktop cold start to the first frame:     ${n.toFixed(0)} ms (median of ${runs}; ${native.map((x) => x.toFixed(0)).join(' ')})`);
  const mb = (x) => (x / 1048576).toFixed(2) + ' MB';
  for (let s = 0; s < sites.length; ++s) {
    const r = results[s];
    if (sites.length > 1) console.log(`${sites[s]}:`);
    console.log(`browser, first visit, to the first frame:  ${median(r.first).toFixed(0)} ms (${(median(r.first) / n).toFixed(2)}x; ${r.first.map((x) => x.toFixed(0)).join(' ')})`);
    console.log(`browser, later visit (service worker):     ${median(r.later).toFixed(0)} ms (${(median(r.later) / n).toFixed(2)}x; ${r.later.map((x) => x.toFixed(0)).join(' ')})`);
    for (const [label, m] of [['first visit', r.marks], ['later visit', r.laterMarks]]) {
      const marks = Object.entries(m).map(([k, v]) => [k, median(v)]).sort((a, b) => a[1] - b[1]);
      console.log(`  ${label}, medians (ms from the start of the navigation): ` +
        marks.map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', '));
    }
    const sizes = JSON.parse(fs.readFileSync(path.join(sites[s], 'sizes.json'), 'utf8'));
    console.log(`  transfer (brotli): before the game is up ${mb(sizes.firstVisitBrotli)}, the whole site ${mb(sizes.totalBrotli)}`);
  }
})();

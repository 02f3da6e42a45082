#!/usr/bin/env node
// The browser game in Debian's Chromium (headless, a 360 x 640 touch phone at 2x):
//   node tests/web/browser.test.js SITE_DIR OUT_DIR
// boots to the menu (with the level preview fetched when first drawn), starts a level and
// types its first word with taps on the game's keys,
// is killed and started again (the word is kept), loads again with the server gone (from the
// service worker), then takes an updated site and keeps only its cache. Checks go through the
// game's automation driver (the page's crossword_script hook); screenshots go to OUT_DIR.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');

const [siteArg, outArg] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const out = path.resolve(outArg || 'web-test-out');
fs.mkdirSync(out, { recursive: true });
const puppeteer = require(require.resolve('puppeteer-core', { paths: [process.env.CROSSWORD_NPM || process.cwd()] }));

// A copy of the site, so that the test can publish an update of it.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-web-'));
const site = path.join(work, 'site');
fs.cpSync(path.resolve(siteArg), site, { recursive: true });
const profile = path.join(work, 'profile');
// The preview the main menu shows on a first visit (the first classic level), fetched when drawn.
const preview = '/res/Previews/Classic/Кроссворд 1.png';
const previewUrl = 'lazy/Previews/Classic/' + encodeURIComponent('Кроссворд 1.png');

const phone = { viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36' };

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'} - ${what}`);
  if (!ok) failures++;
  return ok;
}
function fatal(what) {
  check(false, what);
  throw new Error(what);
}

function serve(port = 0) {
  const server = spawn(path.join(root, 'scripts/serve-web'), ['--port', String(port), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.stdout.on('data', (d) => {
      const m = /http:\/\/\S+/.exec(String(d));
      if (m) resolve({ server, url: m[0] });
    });
  });
}

async function launch() {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log(`  console: ${m.text()}`); });
  page.on('pageerror', (e) => console.log(`  page error: ${e.message}`));
  await page.emulate(phone);
  return { browser, page };
}

async function boot(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.crosswordFirstFrame', { timeout: 60000 });
}

// Runs automation commands on the live game; returns the driver's status and failure text.
async function script(page, text) {
  return page.evaluate((t) => {
    const status = Module.ccall('crossword_script', 'number', ['string'], [t]);
    return { status, error: Module.ccall('crossword_script_error', 'string', [], []) };
  }, text);
}
async function expectScript(page, text, what) {
  const r = await script(page, text);
  return check(r.status === 0, what + (r.status === 0 ? '' : `: ${r.error.trim()}`));
}

// The live object tree (the driver's dump), read back from the page's file system.
async function tree(page) {
  const json = await page.evaluate(() => {
    Module.ccall('crossword_script', 'number', ['string'], ['dump /tmp/tree.json']);
    return Module.FS.readFile('/tmp/tree.json', { encoding: 'utf8' });
  });
  return JSON.parse(json);
}
function findNode(node, test) {
  if (node.visible && test(node)) return node;
  for (const c of node.children || []) {
    const hit = findNode(c, test);
    if (hit) return hit;
  }
  return null;
}
function findIn(t, test) {
  for (const r of Array.isArray(t) ? t : t.roots || t.objects || [t]) {
    const hit = findNode(r, test);
    if (hit) return hit;
  }
  return null;
}
const byPath = (suffix) => (n) => n.path === suffix || n.path.endsWith('/' + suffix);
const hasText = (text) => (n) => n.button && findNode(n, (c) => c.text === text) !== null;

// A real tap (touchstart and touchend from the browser) on the middle of an object: canvas
// units (720 x 1280, letterboxed into the viewport) to CSS pixels.
async function tap(page, node, what) {
  if (!node) fatal(`${what}: not on screen`);
  const [x, y, w, h] = node.rect;
  const pos = await page.evaluate((cx, cy) => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const s = Math.min(c.width / 720, c.height / 1280);
    return { x: c.left + (c.width - 720 * s) / 2 + cx * s, y: c.top + (c.height - 1280 * s) / 2 + cy * s };
  }, x + w / 2, y + h / 2);
  await page.touchscreen.tap(pos.x, pos.y);
  await frames(page, 3);
}
const frames = (page, n) => page.evaluate((k) => new Promise((done) => {
  const step = () => (k-- <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// A screenshot of the page, checked to be the game's picture and not a blank or one colour.
async function screenshot(page, name) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  const stats = execFileSync('convert', [file, '-colorspace', 'gray', '-format', '%w %h %[fx:standard_deviation]', 'info:'])
    .toString().trim().split(' ');
  check(stats[0] === '720' && stats[1] === '1280' && Number(stats[2]) > 0.05,
    `${name}: a 720 x 1280 picture with content (${stats.join(' ')})`);
  return file;
}

(async () => {
  let { server, url } = await serve();
  let { browser, page } = await launch();
  try {
    // 1. First visit: the menu, drawn at the device's pixel ratio over the whole viewport.
    await boot(page, url);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    check(canvas.w === 720 && canvas.h === 1280 && canvas.cw === 360 && canvas.ch === 640,
      `canvas 720 x 1280 pixels shown as 360 x 640 (${JSON.stringify(canvas)})`);
    await expectScript(page, 'wait 4\nexpect-state CategoryState', 'boots to the menu');
    // The pictures fetched when first drawn: a background not shown is only its header, the
    // menu's level preview arrives and is drawn.
    const size = (f) => page.evaluate((p) => (Module.FS.analyzePath(p).exists ? Module.FS.stat(p).size : -1), f);
    check(await size('/res/Art/Backgrounds/Forest.png') === 33, 'a picture not drawn yet is only its header');
    const previewCame = await page.waitForFunction((f) => Module.FS.stat(f).size > 33, { timeout: 30000 }, preview)
      .then(() => true, () => false);
    check(previewCame, 'the menu\'s level preview arrives on a first visit');
    await frames(page, 3);
    const menuShot = await screenshot(page, 'web-menu.png');
    const previewNode = findIn(await tree(page), (n) => /lastPlayedCrossword\/(.*\/)?Preview$/.test(n.path));
    if (previewNode) {
      const [x, y, w, h] = previewNode.rect.map(Math.round);
      const spread = Number(execFileSync('convert', [menuShot, '-crop', `${w}x${h}+${x}+${y}`, '-colorspace', 'gray',
        '-format', '%[fx:standard_deviation]', 'info:']).toString());
      check(spread > 0.05, `the preview is drawn on the menu (grey spread ${spread.toFixed(3)} in ${w} x ${h} at ${x}, ${y})`);
    } else {
      check(false, 'the menu has the last level\'s preview');
    }
    // The themes' level lists come after the start on a first visit.
    check(await page.evaluate(() => window.crosswordLevelsAtStart === false), 'a first visit starts without the themes\' level lists');
    const levelsCame = await page.waitForFunction(() => Module.levelsHere && Module.levelFiles.length > 0 &&
      Module.levelFiles.every((f) => Module.FS.analyzePath('/res/' + f).exists), { timeout: 30000 }).then(() => true, () => false);
    check(levelsCame, 'the themes\' level lists arrive once the game is up');
    // The manifest's maskable icon is full-bleed: no transparent corner for a launcher to show.
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    const maskable = manifest.icons.filter((i) => i.purpose === 'maskable');
    const corners = maskable.map((i) => execFileSync('convert', [path.join(site, i.src), '-format',
      '%[fx:p{0,0}.a*p{w-1,0}.a*p{0,h-1}.a*p{w-1,h-1}.a]', 'info:']).toString().trim());
    check(maskable.some((i) => i.sizes === '512x512') && corners.every((c) => c === '1'),
      `the manifest has full-bleed maskable icons (${maskable.map((i) => i.sizes).join(', ')})`);
    const persisted = await page.evaluate(() => navigator.storage.persisted());
    console.log(`  persistent storage granted: ${persisted}`);

    // 2. A level, started and played with taps.
    await tap(page, findIn(await tree(page), hasText('Начать')), 'the start button');
    await expectScript(page, 'wait 3\nexpect-state GameLoopState', 'a tap on "Начать" starts the level');
    await tap(page, findIn(await tree(page), byPath('BoardTraining/Card/SkipButton')), 'the training skip');
    const writes = await page.evaluate(() => window.crosswordWrites || 0);
    const word = 'ВИЛЬНЮС';
    for (const letter of word) {
      await tap(page, findIn(await tree(page), byPath(`Key_${letter}`)), `the key ${letter}`);
    }
    await expectScript(page, `expect-pref-json UserProgress /Levels/m_values/3/CompletedWords/0/Word ${word}`,
      'the word typed with taps is solved and stored');
    await screenshot(page, 'web-level.png');
    // The write-back to IndexedDB follows the store's commit without waiting for the page to go.
    await page.waitForFunction((n) => (window.crosswordWrites || 0) > n, { timeout: 10000 }, writes);

    // 3. The browser killed outright, started again: the word is still there.
    browser.process().kill('SIGKILL');
    await new Promise((r) => setTimeout(r, 500));
    ({ browser, page } = await launch());
    await boot(page, url);
    check(await page.evaluate(() => window.crosswordLevelsAtStart === true),
      'a later visit has the themes\' level lists before the game starts');
    check(await page.evaluate(async (f) => !!(await caches.match(f)), previewUrl),
      'the service worker keeps the preview fetched on the first visit');
    await expectScript(page, `wait 4\nexpect-pref-json UserProgress /Levels/m_values/3/CompletedWords/0/Word ${word}`,
      'after a kill and a new start the word is kept');

    // 4. No server at all: the page comes from the service worker.
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    check(controlled, 'the service worker controls the page');
    server.kill();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.crosswordFirstFrame', { timeout: 60000 });
    await expectScript(page, 'wait 4\nexpect-state CategoryState', 'offline: the game loads and shows the menu');
    const offlinePreview = await page.waitForFunction((f) => Module.FS.stat(f).size > 33, { timeout: 30000 }, preview)
      .then(() => true, () => false);
    check(offlinePreview, 'offline: the preview comes from the service worker');
    // The installed app's view, offline: the page alone, without the browser's interface.
    // (Headless Chromium cannot emulate display-mode: standalone; the page does not depend on it.)
    await screenshot(page, 'web-standalone.png');
    await page.setOfflineMode(false);

    // 5. An updated site: its worker takes over and the old version's cache goes.
    const sw = path.join(site, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    fs.rmSync(sw + '.br', { force: true });
    ({ server } = await serve(new URL(url).port));
    const next = await page.evaluate(() => caches.keys());
    await page.reload({ waitUntil: 'load' });
    const replaced = await page.waitForFunction(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0].endsWith('-next') ? keys : null;
    }, { timeout: 30000 }).then((h) => h.jsonValue()).catch(() => null);
    check(replaced !== null, `an updated site replaces the old cache (before: ${next.join(', ')}; after: ${replaced})`);
  } catch (e) {
    console.log(`FAIL - ${e.stack || e}`);
    failures++;
  } finally {
    await browser.close().catch(() => {});
    server.kill();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
  process.exit(failures ? 1 : 0);
})();

#!/usr/bin/env node
// Assembles the browser game's site (called by scripts/build-web):
//   node scripts/web-site.js BUILD_DIR
// BUILD_DIR/bin has crossword.js and crossword.wasm; BUILD_DIR/stage has crossword.data,
// crossword.data.js, lazy/ (the pictures fetched when first drawn) and levels/ (the level
// lists fetched by the page, see pre.js). Writes BUILD_DIR/site/
// with the page (which gets the list of those pictures), the manifest, the icons, the service
// worker (versioned by the content of everything it caches), a brotli copy (.br) of every file
// that it makes smaller, for servers that send them, and sizes.json (bytes and transfer bytes,
// brotli where it helps, of each file).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');
const { execFileSync } = require('child_process');

const build = path.resolve(process.argv[2]);
const root = path.resolve(__dirname, '..');
const web = path.join(root, 'src/web');
const site = path.join(build, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(path.join(site, 'icons'), { recursive: true });

const copy = (from, to) => fs.copyFileSync(from, path.join(site, to));
copy(path.join(build, 'bin/crossword.js'), 'crossword.js');
copy(path.join(build, 'bin/crossword.wasm'), 'crossword.wasm');
copy(path.join(build, 'stage/crossword.data'), 'crossword.data');
copy(path.join(build, 'stage/crossword.data.js'), 'crossword.data.js');
fs.cpSync(path.join(build, 'stage/lazy'), path.join(site, 'lazy'), { recursive: true });
const lazyPaths = [];
(function list(dir, rel) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    if (e.isDirectory()) list(path.join(dir, e.name), rel + e.name + '/'); else lazyPaths.push(rel + e.name);
  }
})(path.join(site, 'lazy'), '');
fs.cpSync(path.join(build, 'stage/levels'), path.join(site, 'levels'), { recursive: true });
const levelFiles = fs.readdirSync(path.join(site, 'levels')).sort();
fs.writeFileSync(path.join(site, 'index.html'), fs.readFileSync(path.join(web, 'shell.html'), 'utf8')
  .replace('@LAZY_FILES@', () => JSON.stringify(lazyPaths))
  .replace('@LEVEL_FILES@', () => JSON.stringify(levelFiles)));
copy(path.join(web, 'manifest.webmanifest'), 'manifest.webmanifest');
// The icons, from the desktop's icon: as it is ("any"), and full-bleed for launchers that cut
// their own shape ("maskable"): the background square fills the whole picture, and the
// crossword in the middle already lies inside the safe zone (the middle circle of 80 %).
const iconFile = path.join(root, 'packaging/ru.krossvordy.Crossword.svg');
const icon = fs.readFileSync(iconFile, 'utf8');
const background = /<rect x="8" y="8" width="240" height="240" rx="56" fill="url\(#bg\)"\/>/;
if (!background.test(icon)) throw new Error(`${iconFile}: no background square to make the maskable icon from`);
const maskable = icon.replace(background, '<rect x="0" y="0" width="256" height="256" fill="url(#bg)"/>');
for (const size of [192, 512]) {
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), iconFile, '-o', path.join(site, `icons/icon-${size}.png`)]);
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path.join(site, `icons/maskable-${size}.png`)],
    { input: maskable });
}

// The service worker caches everything above (the lazy package once the page has fetched it);
// its version is their content's hash, so a new build installs beside the old one and
// replaces it.
const files = [];
const walk = (dir) => {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) walk(p); else files.push(path.relative(site, p));
  }
};
walk(site);
files.sort();
const hash = crypto.createHash('sha256');
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(site, f)));
const version = hash.digest('hex').slice(0, 16);
// The page gets the pictures' paths under /res; the service worker their addresses.
const lazy = files.filter((f) => f.startsWith('lazy/'));
const url = (f) => f.split('/').map(encodeURIComponent).join('/');
const cached = ['./', ...files.filter((f) => f !== 'index.html' && !lazy.includes(f))];
fs.writeFileSync(path.join(site, 'sw.js'), fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace('@VERSION@', version).replace('@FILES@', JSON.stringify(cached))
  .replace('@LAZY@', JSON.stringify(lazy.map(url))));
files.push('sw.js');

// Brotli copies (where they are clearly smaller) and the transfer sizes.
const sizes = { version, files: {}, total: 0, totalBrotli: 0 };
for (const f of files) {
  const p = path.join(site, f);
  const raw = fs.readFileSync(p);
  let sent = raw.length;
  const br = zlib.brotliCompressSync(raw, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
  if (br.length < raw.length * 0.95) {
    fs.writeFileSync(p + '.br', br);
    sent = br.length;
  }
  sizes.files[f] = { bytes: raw.length, brotli: sent };
  sizes.total += raw.length;
  sizes.totalBrotli += sent;
}
const lazyBrotli = lazy.reduce((n, f) => n + sizes.files[f].brotli, 0);
const levelsBrotli = levelFiles.reduce((n, f) => n + sizes.files['levels/' + f].brotli, 0);
sizes.firstVisitBrotli = sizes.totalBrotli - lazyBrotli - levelsBrotli;
sizes.levelsBrotli = levelsBrotli;
sizes.lazyFiles = lazy.length;
sizes.lazyBrotli = lazyBrotli;
fs.writeFileSync(path.join(site, 'sizes.json'), JSON.stringify(sizes, null, 1) + '\n');
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
for (const [f, s] of Object.entries(sizes.files)) {
  if (f.startsWith('lazy/') || f.startsWith('levels/')) continue;
  console.log(`  ${f.padEnd(24)} ${mb(s.bytes).padStart(9)}  brotli ${mb(s.brotli).padStart(9)}`);
}
console.log(`  levels/ (${levelFiles.length} lists)`.padEnd(26) +
  ` ${mb(levelFiles.reduce((n, f) => n + sizes.files['levels/' + f].bytes, 0)).padStart(9)}  brotli ${mb(levelsBrotli).padStart(9)}`);
console.log(`  lazy/ (${lazy.length} pictures)`.padEnd(26) + ` ${mb(lazy.reduce((n, f) => n + sizes.files[f].bytes, 0)).padStart(9)}` +
  `  sent   ${mb(lazyBrotli).padStart(9)}`);
console.log(`site: ${site} (version ${version}), ${mb(sizes.total)}, brotli ${mb(sizes.totalBrotli)}; ` +
  `what a first visit loads before the game is up: brotli ${mb(sizes.firstVisitBrotli)}` +
  ` (then the themes' level lists, ${mb(levelsBrotli)}, and the pictures as they are drawn, ${mb(lazyBrotli)} at most)`);

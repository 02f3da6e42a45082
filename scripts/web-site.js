#!/usr/bin/env node
// Assembles the browser game's site (called by scripts/build-web):
//   node scripts/web-site.js BUILD_DIR
// BUILD_DIR/bin has crossword.js and crossword.wasm; BUILD_DIR/stage has crossword.data and
// crossword.data.js. Writes BUILD_DIR/site/ with the page, the manifest, the icons, the
// service worker (versioned by the content of everything it caches), a brotli copy (.br) of
// every file for servers that send them, and sizes.json (bytes and brotli bytes of each file).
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
copy(path.join(build, 'stage/lazy.data'), 'lazy.data');
copy(path.join(build, 'stage/lazy.data.js'), 'lazy.data.js');
copy(path.join(web, 'shell.html'), 'index.html');
copy(path.join(web, 'manifest.webmanifest'), 'manifest.webmanifest');
for (const size of [192, 512]) {
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size),
    path.join(root, 'packaging/ru.krossvordy.Crossword.svg'), '-o', path.join(site, `icons/icon-${size}.png`)]);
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
const lazy = ['lazy.data', 'lazy.data.js'];
const cached = ['./', ...files.filter((f) => f !== 'index.html' && !lazy.includes(f))];
fs.writeFileSync(path.join(site, 'sw.js'), fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace('@VERSION@', version).replace('@FILES@', JSON.stringify(cached))
  .replace('@LAZY@', JSON.stringify(lazy)));
files.push('sw.js');

// Brotli copies and the transfer sizes.
const sizes = { version, files: {}, total: 0, totalBrotli: 0 };
for (const f of files) {
  const p = path.join(site, f);
  const raw = fs.readFileSync(p);
  const br = zlib.brotliCompressSync(raw, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
  fs.writeFileSync(p + '.br', br);
  sizes.files[f] = { bytes: raw.length, brotli: br.length };
  sizes.total += raw.length;
  sizes.totalBrotli += br.length;
}
sizes.firstVisitBrotli = sizes.totalBrotli - lazy.reduce((n, f) => n + sizes.files[f].brotli, 0);
fs.writeFileSync(path.join(site, 'sizes.json'), JSON.stringify(sizes, null, 1) + '\n');
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
for (const [f, s] of Object.entries(sizes.files))
  console.log(`  ${f.padEnd(24)} ${mb(s.bytes).padStart(9)}  brotli ${mb(s.brotli).padStart(9)}`);
console.log(`site: ${site} (version ${version}), ${mb(sizes.total)}, brotli ${mb(sizes.totalBrotli)}; ` +
  `what a first visit loads before the game is up: brotli ${mb(sizes.firstVisitBrotli)}`);

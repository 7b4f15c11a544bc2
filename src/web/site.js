// Lays out the page's files: the asset split (first download / fetched later), hashed names, pre-compressed copies, service worker, manifest.
'use strict';
// node site.js stage ASSETS BOOT_LIST STAGE_DIR LAZY_DIR
//   Boot files (the list's names and patterns) go to STAGE_DIR, packed into the first download with
//   web-lazy.txt, the names of every other asset file, which go to LAZY_DIR to be fetched one by one.
// node site.js site BUILD_DIR LAZY_DIR ASSETS SRC_DIR SITE_DIR
//   BUILD_DIR holds emscripten's index.html/js/wasm/data; SITE_DIR receives the served folder.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// Asset folders the page never reads from its file system: the promotion list and its icons come
// over HTTP from beside the page, and web/ holds the page's own icons.
const NOT_PACKED = /^(crosspromo|web)\//;
const COMPRESSED = /\.(html|js|wasm|data|json|webmanifest|txt|fnt|svg)$/;

function walk(dir, base = dir, out = []) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, e.name);
    if (e.isDirectory()) walk(full, base, out);
    else if (e.isFile()) out.push(path.relative(base, full).split(path.sep).join('/'));
  }
  return out.sort();
}

function copy(from, to) {
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(from, to);
}

// A shell pattern of one path ("gfx_sd/*.png") as a regular expression.
function pattern(glob) {
  const re = glob.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '[^/]*').replace(/\?/g, '[^/]');
  return new RegExp(`^${re}$`);
}

function stage(assets, bootList, stageDir, lazyDir) {
  const wanted = fs.readFileSync(bootList, 'utf8').split('\n').map((l) => l.trim())
    .filter((l) => l && !l.startsWith('#')).map(pattern);
  fs.rmSync(stageDir, { recursive: true, force: true });
  fs.rmSync(lazyDir, { recursive: true, force: true });
  fs.mkdirSync(stageDir, { recursive: true });
  fs.mkdirSync(lazyDir, { recursive: true });
  const lazy = [];
  let bootBytes = 0;
  for (const name of walk(assets)) {
    if (NOT_PACKED.test(name) || name.startsWith('.')) continue;
    if (wanted.some((re) => re.test(name))) {
      copy(path.join(assets, name), path.join(stageDir, name));
      bootBytes += fs.statSync(path.join(assets, name)).size;
    } else {
      copy(path.join(assets, name), path.join(lazyDir, name));
      lazy.push(name);
    }
  }
  fs.writeFileSync(path.join(stageDir, 'web-lazy.txt'), lazy.join('\n') + '\n');
  console.log(`site: ${bootBytes} bytes of assets in the first download, ${lazy.length} files fetched when needed`);
}

function hashOf(...buffers) {
  const h = crypto.createHash('sha256');
  for (const b of buffers) h.update(b);
  return h.digest('hex').slice(0, 12);
}

// name.ext → name-HASH.ext, copied into the site.
function hashed(from, siteDir, name) {
  const body = fs.readFileSync(from);
  const ext = path.extname(name);
  const out = `${name.slice(0, -ext.length)}-${hashOf(body)}${ext}`;
  copy(from, path.join(siteDir, out));
  return out;
}

// .br and .gz beside every file worth compressing (kept only when smaller).
function precompress(siteDir) {
  for (const name of walk(siteDir)) {
    if (!COMPRESSED.test(name)) continue;
    const full = path.join(siteDir, name);
    const body = fs.readFileSync(full);
    const br = zlib.brotliCompressSync(body, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: body.length > 4e6 ? 9 : 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
    const gz = zlib.gzipSync(body, { level: 9 });
    if (br.length < body.length) fs.writeFileSync(`${full}.br`, br);
    if (gz.length < body.length) fs.writeFileSync(`${full}.gz`, gz);
  }
}

function fill(text, marker, value) {
  if (!text.includes(marker)) throw new Error(`site: ${marker} not found`);
  return text.split(marker).join(value);
}

function site(buildDir, lazyDir, assets, srcDir, siteDir) {
  fs.rmSync(siteDir, { recursive: true, force: true });
  fs.mkdirSync(siteDir, { recursive: true });
  const files = {};
  for (const f of ['index.js', 'index.wasm', 'index.data']) files[f] = hashed(path.join(buildDir, f), siteDir, f);

  // The lazily fetched files keep their names under a folder named by the hash of them all.
  const lazy = walk(lazyDir);
  const h = crypto.createHash('sha256');
  for (const name of lazy) h.update(name).update('\0').update(fs.readFileSync(path.join(lazyDir, name)));
  files.assets = `assets-${h.digest('hex').slice(0, 12)}/`;
  for (const name of lazy) copy(path.join(lazyDir, name), path.join(siteDir, files.assets, name));

  // Icons and manifest: the page can be installed on a phone's home screen.
  const icons = [];
  for (const size of [192, 512]) {
    const name = hashed(path.join(assets, 'web', `icon-${size}.png`), siteDir, `icon-${size}.png`);
    icons.push({ src: name, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable' });
  }
  files.icon = icons[0].src;
  fs.writeFileSync(path.join(siteDir, 'manifest.webmanifest'), JSON.stringify({
    name: 'Zentaro', short_name: 'Zentaro', description: 'A colour puzzle game',
    start_url: './', scope: './', display: 'standalone', orientation: 'portrait',
    background_color: '#1d2414', theme_color: '#1d2414', icons,
  }, null, 1) + '\n');

  // The promotion list and its icons, under their fixed names beside the page.
  copy(path.join(assets, 'crosspromo', 'cross_android.txt'), path.join(siteDir, 'crosspromo.txt'));
  for (const name of fs.readdirSync(path.join(assets, 'crosspromo')).filter((n) => n.endsWith('.jpg')))
    copy(path.join(assets, 'crosspromo', name), path.join(siteDir, name));

  let html = fs.readFileSync(path.join(buildDir, 'index.html'), 'utf8');
  html = fill(html, '"index.js"', JSON.stringify(files['index.js']));
  html = fill(html, '/*ZENTARO_FILES*/null', JSON.stringify(files));
  html = fill(html, 'ZENTARO_ICON', files.icon);
  html = fill(html, 'ZENTARO_WASM', files['index.wasm']);
  html = fill(html, 'ZENTARO_DATA', files['index.data']);
  fs.writeFileSync(path.join(siteDir, 'index.html'), html);

  // The service worker: the shell to keep, and the build it belongs to.
  const shell = ['./', files['index.js'], files['index.wasm'], files['index.data'], 'manifest.webmanifest',
    ...icons.map((i) => i.src)];
  const build = { version: hashOf(Buffer.from(JSON.stringify(files))), shell, assets: files.assets };
  const sw = fill(fs.readFileSync(path.join(srcDir, 'sw.js'), 'utf8'), '/*ZENTARO_BUILD*/null', JSON.stringify(build));
  fs.writeFileSync(path.join(siteDir, 'sw.js'), sw);

  precompress(siteDir);
  const sizes = {};
  for (const f of ['index.html', files['index.js'], files['index.wasm'], files['index.data']]) {
    const full = path.join(siteDir, f);
    sizes[f] = [fs.statSync(full).size, fs.existsSync(`${full}.br`) ? fs.statSync(`${full}.br`).size : null];
  }
  fs.writeFileSync(path.join(siteDir, '..', 'site-files.json'), JSON.stringify({ files, sizes, lazy: lazy.length }, null, 1) + '\n');
  console.log(`site: ${siteDir} (${Object.entries(sizes).map(([f, [raw, br]]) => `${f} ${raw} B, br ${br} B`).join('; ')})`);
}

const [cmd, ...args] = process.argv.slice(2);
if (cmd === 'stage' && args.length === 4) stage(...args);
else if (cmd === 'site' && args.length === 5) site(...args);
else {
  console.error('usage: node site.js stage ASSETS BOOT_LIST STAGE_DIR LAZY_DIR | site BUILD_DIR LAZY_DIR ASSETS SRC_DIR SITE_DIR');
  process.exit(2);
}

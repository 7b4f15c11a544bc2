// The page in headless Chromium: loading, splash to landing screen, a screenshot against the desktop's, settings kept over a reload.
'use strict';
// Usage: node page.test.js --site DIR --desktop EXE --assets DIR --out DIR [--puppeteer DIR] [--chromium PATH]
const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const chromium = opts.chromium || '/usr/bin/chromium';

// The fixed start of every run, the same for the page and the desktop reference.
const SEED = 7;
const CLOCK = 1700000000;
const SIZE = { w: 540, h: 960 };
const SCENE_LANDING = 0;
const SCENE_LEVELS = 1;
const SCENE_GAME = 2;

// ---- The page's own server (src/web/serve.js: sirv) on a loopback port ---------------------------
function serve(dir) {
  const modules = path.dirname(path.resolve(opts.puppeteer || 'build/web-deps/node/node_modules/puppeteer-core'));
  const { listen } = require(path.resolve(__dirname, '../../src/web/serve.js'));
  return listen(dir, 0, '127.0.0.1', require(path.join(modules, 'sirv')));
}

// ---- Page helpers --------------------------------------------------------------------------------
// Console errors and uncaught exceptions of a page, collected from the moment it is opened.
function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure() && r.failure().errorText}`));
  return errors;
}

async function command(page, request) {
  return page.evaluate((r) => Module.zentaroCommand(r), request);
}

async function waitFor(what, fn, timeoutMs = 20000, everyMs = 25) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, everyMs));
  }
}

async function events(page) {
  return page.evaluate(() => (window.Module && Module.zentaroEvents) || []);
}

async function waitForEvent(page, name, pred = () => true, timeoutMs) {
  return waitFor(`event ${name}`, async () => (await events(page)).find((e) => e.name === name && pred(e)), timeoutMs);
}

// The running scene's node tree (docs/AUTOMATION.md), or null before the game runs.
async function scene(page) {
  const a = await page.evaluate(() => (window.Module && Module.zentaroCommand ? Module.zentaroCommand({ cmd: 'scene' }) : null));
  return a && a.ok ? a.scene : null;
}

// Every node of a tree for which pred holds, in drawing order.
function findNodes(tree, pred, out = []) {
  if (!tree) return out;
  if (pred(tree)) out.push(tree);
  for (const c of tree.children || []) findNodes(c, pred, out);
  return out;
}

// The first shown node matching {class, texture, text, type} (each optional; texture may be a
// suffix such as "btn_play.png").
function findNode(tree, want) {
  return findNodes(tree, (n) => n.shown &&
    (want.class === undefined || n.class === want.class) &&
    (want.type === undefined || n.type === want.type) &&
    (want.text === undefined || n.text === want.text) &&
    (want.texture === undefined || (n.texture || '').endsWith(want.texture)))[0] || null;
}

async function waitForNode(page, want, timeoutMs) {
  return waitFor(`node ${JSON.stringify(want)}`, async () => findNode(await scene(page), want), timeoutMs, 50);
}

// A point in window points (origin bottom-left) as a page position over the canvas.
async function pagePoint(page, x, y) {
  return page.evaluate((px, py) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (px / c.width) * r.width, y: r.top + ((c.height - py) / c.height) * r.height };
  }, x, y);
}

// A mouse click (press and release) at the centre of a node's rectangle, as a player's tap.
async function clickNode(page, node) {
  const [x, y, w, h] = node.rect;
  const p = await pagePoint(page, x + w / 2, y + h / 2);
  await page.mouse.click(p.x, p.y);
}

// A touch tap at the centre of a node (the page needs a touch viewport: setViewport({hasTouch: true})).
async function tapNode(page, node) {
  const [x, y, w, h] = node.rect;
  const p = await pagePoint(page, x + w / 2, y + h / 2);
  await page.touchscreen.tap(p.x, p.y);
}

// Finds the node (waiting for it to be shown) and clicks it.
async function clickWanted(page, want, timeoutMs) {
  const node = await waitForNode(page, want, timeoutMs);
  await clickNode(page, node);
  return node;
}

// From the landing screen: PLAY, the first level, then the puzzle's right tiles (from the catalogue,
// matched by the colours the tree shows, as a player sees them), up to the end-of-level panel.
// tap(node) is a click or a touch.
async function playFirstPuzzle(page, tap) {
  await new Promise((r) => setTimeout(r, 1500));  // the buttons pop in
  await tap(await waitForNode(page, { text: 'PLAY' }));
  await waitForEvent(page, 'scene', (e) => e.value === SCENE_LEVELS, 10000);
  await tap(await waitForNode(page, { texture: 'start.png' }));
  await waitForEvent(page, 'scene', (e) => e.value === SCENE_GAME, 10000);
  // The answers from the catalogue, the tiles' colours from the tree (as a player sees them).
  const records = fs.readFileSync(path.join(opts.assets, 'pics.txt'), 'utf8').split('\n')
    .map((l) => l.replace(/\r$/, '').split('|')).filter((f) => f.length >= 6);
  const isBase = (n) => /^pics\/.*_base\.jpg$/.test(n.texture || '');
  const rightTiles = (tree) => {
    const base = findNodes(tree, isBase)[0];
    if (!base) return null;
    const id = base.texture.slice('pics/'.length, -'_base.jpg'.length);
    const record = records.find((f) => f[0] === id);
    if (!record) throw new Error(`puzzle ${id} is not in the catalogue`);
    const answers = record[3].toLowerCase().split(',');
    const game = findNode(tree, { class: 'GameLayer' });
    const tiles = ((game && game.children) || []).filter((n) => n.class === 'MySprite' && n.shown &&
      n.tag >= 0 && (n.texture || '').includes('tile_outer'));
    const right = tiles.filter((t) => {
      const inner = findNodes(t, (c) => (c.texture || '').includes('tile_inner'))[0];
      return inner && answers.includes(inner.color.toLowerCase());
    });
    return right.length === answers.length ? right : null;
  };
  let last = null;
  const right = await waitFor('the puzzle\'s right tiles', async () => rightTiles(last = await scene(page)), 10000, 100)
    .catch((e) => {
      fs.writeFileSync(path.resolve(opts.out, 'game-scene.json'), JSON.stringify(last, null, 1));
      throw e;
    });
  for (const tile of right) {
    await tap(tile);
    await new Promise((r) => setTimeout(r, 400));
  }
  await waitForNode(page, { text: 'CONTINUE' }, 10000);
}

// ---- Desktop reference -----------------------------------------------------------------------------
// Runs the desktop executable's automation session; answers one per request.
function desktopSession(requests) {
  return new Promise((resolve, reject) => {
    const child = spawn(opts.desktop, ['--automation', '--size', `${SIZE.w}x${SIZE.h}`, '--seed', String(SEED),
      '--clock', String(CLOCK), '--store', ':memory:', '--assets', opts.assets], { stdio: ['pipe', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', () => {});
    child.on('error', reject);
    child.on('close', (code) => {
      if (code !== 0) reject(new Error(`desktop automation exited with ${code}`));
      else resolve(out.trim().split('\n').map((l) => JSON.parse(l)));
    });
    child.stdin.end(requests.map((r) => JSON.stringify(r)).join('\n') + '\n');
  });
}

// Per-channel difference of two PNGs of the same size, measured in the page's 2D canvas.
async function comparePngs(page, a, b) {
  return page.evaluate(async (ua, ub) => {
    const load = (u) => new Promise((res, rej) => { const i = new Image(); i.onload = () => res(i); i.onerror = rej; i.src = u; });
    const [ia, ib] = await Promise.all([load(ua), load(ub)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return { sizeA: [ia.width, ia.height], sizeB: [ib.width, ib.height] };
    const px = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const da = px(ia), db = px(ib);
    let sum = 0, far = 0, max = 0;
    for (let i = 0; i < da.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(da[i + k] - db[i + k]));
      sum += d; if (d > 24) ++far; if (d > max) max = d;
    }
    const n = da.length / 4;
    return { mean: sum / n, farShare: far / n, max, size: [ia.width, ia.height] };
  }, `data:image/png;base64,${a.toString('base64')}`, `data:image/png;base64,${b.toString('base64')}`);
}

// Frame figures of the landing screen between two "stats" answers, which count since start:
// update_ms is a mean per ticked frame, draw_ms a mean per drawn frame.
function windowFigures(who, before, after) {
  const n = after.frames - before.frames, drawn = after.drawn - before.drawn;
  const update = after.update_ms * after.frames - before.update_ms * before.frames;
  const draw = after.draw_ms * after.drawn - before.draw_ms * before.drawn;
  return {
    [`${who} landing: frames ticked / drawn`]: `${n} / ${drawn}`,
    [`${who} landing: mean frame ms (update+draw)`]: +((update + draw) / Math.max(1, n)).toFixed(3),
    [`${who} landing: draw ms per drawn frame`]: drawn ? +(draw / drawn).toFixed(3) : null,
    [`${who} since start: draw ms per drawn frame`]: +after.draw_ms.toFixed(3),
  };
}

// ---- The run -------------------------------------------------------------------------------------
const results = [];
const figures = {};
async function check(name, fn) {
  // --only REGEX runs the matching checks alone (the page is still loaded first), e.g. the figures.
  if (opts.only && !new RegExp(opts.only).test(name)) return;
  const t0 = Date.now();
  try {
    await fn();
    results.push({ name, ok: true });
    console.log(`PASS ${name} (${Date.now() - t0} ms)`);
  } catch (e) {
    results.push({ name, ok: false, error: e.message });
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(cond, message) { if (!cond) throw new Error(message); }

async function main() {
  for (const need of ['site', 'desktop', 'assets', 'out']) {
    if (!opts[need]) {
      console.error(`page test: --${need} is required`);
      process.exit(2);
    }
  }
  const puppeteer = require(path.resolve(opts.puppeteer || 'build/web-deps/node/node_modules/puppeteer-core'));
  fs.mkdirSync(opts.out, { recursive: true });
  const server = await serve(opts.site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const pageUrl = `${origin}/index.html?seed=${SEED}&clock=${CLOCK}&size=${SIZE.w}x${SIZE.h}`;
  const profile = path.resolve(opts.out, 'profile');
  fs.rmSync(profile, { recursive: true, force: true });
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader',
      '--autoplay-policy=document-user-activation-required', `--user-data-dir=${profile}`],
  });
  let page;
  try {
    page = await browser.newPage();
    await page.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
    const errors = watchErrors(page);

    // Download sizes: as built and as served to a browser accepting brotli.
    const built = JSON.parse(fs.readFileSync(path.join(opts.site, '..', 'site-files.json'), 'utf8'));
    for (const [f, [raw, br]] of Object.entries(built.sizes)) {
      const key = f.replace(/-[0-9a-f]{12}\./, '.');
      figures[`${key} bytes`] = raw;
      figures[`${key} brotli bytes`] = br;
    }
    figures['asset files fetched when needed'] = built.lazy;

    await check('the page loads, the splash hands over to the landing screen, no console error', async () => {
      await page.goto(pageUrl, { waitUntil: 'load' });
      const first = await waitForEvent(page, 'first-frame');
      const landing = await waitForEvent(page, 'scene', (e) => e.value === SCENE_LANDING);
      const all = await events(page);
      const scenes = all.filter((e) => e.name === 'scene');
      expect(scenes.length >= 2 && scenes[0].value !== SCENE_LANDING, `no splash before the landing screen: ${JSON.stringify(scenes)}`);
      figures['navigation to first drawn frame ms'] = Math.round(first.t);
      figures['navigation to landing screen ms'] = Math.round(landing.t);
      const tree = await scene(page);
      expect(findNode(tree, { class: 'LandingPlaceholder' }) || findNode(tree, { class: 'LandingLayer' }),
        'the landing scene has no landing layer');
      expect(findNode(tree, { texture: 'logo_top.png' }), 'the landing screen shows no logo');
      const visible = await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).visibility);
      expect(visible === 'visible', 'the canvas is still hidden');
      await new Promise((r) => setTimeout(r, 300));
      expect(errors.length === 0, `page errors:\n${errors.join('\n')}`);
    });

    await check('the landing screen matches the desktop headless screenshot', async () => {
      // The desktop: the same seed and clock, stepped past the splash.
      const shotPath = path.resolve(opts.out, 'desktop-landing.png');
      const answers = await desktopSession([{ cmd: 'start' }, { cmd: 'step', seconds: 1.5 },
        { cmd: 'screenshot', path: shotPath }, { cmd: 'stats' }, { cmd: 'step', seconds: 3 }, { cmd: 'stats' }]);
      expect(answers.every((a) => a.ok), `desktop automation: ${JSON.stringify(answers)}`);
      Object.assign(figures, windowFigures('desktop headless', answers[3], answers[5]));
      // The page on virtual time, in its own storage: the same frames as the desktop's, stepped.
      const context = await browser.createIncognitoBrowserContext();
      let web;
      try {
        const still = await context.newPage();
        await still.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        const stillErrors = watchErrors(still);
        await still.goto(`${pageUrl}&virtual=1`, { waitUntil: 'load' });
        await waitForEvent(still, 'started');
        const step = await command(still, { cmd: 'step', seconds: 1.5 });
        expect(step.ok && step.frames === 90, `step: ${JSON.stringify(step)}`);
        await waitForEvent(still, 'first-frame');
        web = await (await still.$('#canvas')).screenshot({ path: path.resolve(opts.out, 'web-landing.png') });
        expect(stillErrors.length === 0, `page errors:\n${stillErrors.join('\n')}`);
      } finally {
        await context.close();
        await page.bringToFront();
      }
      const diff = await comparePngs(page, web, fs.readFileSync(shotPath));
      figures['screenshot difference'] = diff;
      expect(diff.size, `sizes differ: ${JSON.stringify(diff)}`);
      expect(diff.mean < 3 && diff.farShare < 0.01, `too different: ${JSON.stringify(diff)}`);
    });

    await check('frames while the landing screen runs', async () => {
      // 3 s as the game runs it (only changed frames drawn), then 3 s drawing every frame.
      for (const [who, redraw] of [['web', false], ['web redrawing every frame', true]]) {
        await page.evaluate((on) => Module.zentaroRedrawEveryFrame(on), redraw);
        const before = await command(page, { cmd: 'stats' });
        const wall = await page.evaluate(() => new Promise((resolve) => {
          const times = [];
          const tick = (t) => { times.push(t); if (times.length < 181) requestAnimationFrame(tick); else resolve(times); };
          requestAnimationFrame(tick);
        }));
        const after = await command(page, { cmd: 'stats' });
        expect(before.ok && after.ok, 'stats failed');
        Object.assign(figures, windowFigures(who, before, after));
        figures[`${who}: mean animation-frame interval ms`] = +((wall[wall.length - 1] - wall[0]) / (wall.length - 1)).toFixed(2);
        expect(!redraw || after.drawn - before.drawn >= 170, `not every frame drawn: ${after.drawn - before.drawn}`);
      }
      await page.evaluate(() => Module.zentaroRedrawEveryFrame(false));
    });

    await check('the HTTP client fetches from the page origin and reports a missing file', async () => {
      await page.evaluate(() => { Module.zentaroHttpGet('crosspromo.txt'); Module.zentaroHttpGet('no-such-file.txt'); });
      const got = await waitForEvent(page, 'http', (e) => e.value.url === 'crosspromo.txt', 10000);
      const missing = await waitForEvent(page, 'http', (e) => e.value.url === 'no-such-file.txt', 10000);
      const size = fs.statSync(path.join(opts.site, 'crosspromo.txt')).size;
      expect(got.value.ok && got.value.status === 200 && got.value.bytes === size, `crosspromo.txt: ${JSON.stringify(got.value)}`);
      expect(!missing.value.ok && missing.value.status === 404, `missing file: ${JSON.stringify(missing.value)}`);
      errors.length = 0;  // the 404 above is logged by the browser on purpose
    });

    await check('settings survive a page reload', async () => {
      const prefs = (await command(page, { cmd: 'prefs' })).prefs;
      const launches = prefs.no_launches;
      expect(launches === 1, `a fresh profile should count one launch, has ${JSON.stringify(prefs)}`);
      const set = await command(page, { cmd: 'setpref', key: 'web_test_value', value: 'kept é ✓' });
      expect(set.ok, JSON.stringify(set));
      await page.evaluate(() => Module.zentaroSaved());
      await page.reload({ waitUntil: 'load' });
      await waitForEvent(page, 'scene', (e) => e.value === SCENE_LANDING);
      const again = (await command(page, { cmd: 'prefs' })).prefs;
      expect(again.web_test_value === 'kept é ✓', `value lost over the reload: ${JSON.stringify(again)}`);
      // The game's own write at launch, reaching IndexedDB without any call from the page.
      expect(again.no_launches === launches + 1, `launch count ${again.no_launches} after ${launches}`);
      expect(errors.length === 0, `page errors:\n${errors.join('\n')}`);
    });

    await check('a loading bar follows the data download and gives way to the game', async () => {
      // A context of its own: no service worker of the earlier checks answers from its cache.
      const context = await browser.createIncognitoBrowserContext();
      const slow = await context.newPage();
      try {
        await slow.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        // A few seconds for the first download, so the bar is seen part-way (the engine shares the link).
        await slow.emulateNetworkConditions({ download: 150e3, upload: 150e3, latency: 5 });
        await slow.goto(pageUrl, { waitUntil: 'domcontentloaded' });
        const widths = new Set();
        await waitFor('the first frame under a slow network', async () => {
          const s = await slow.evaluate(() => ({ fill: parseFloat(document.getElementById('fill').style.width) || 0,
            drawn: (Module.zentaroEvents || []).some((e) => e.name === 'first-frame') }));
          widths.add(Math.round(s.fill));
          return s.drawn;
        }, 30000, 50);
        const between = [...widths].filter((w) => w > 0 && w < 100);
        expect(between.length >= 2, `the bar did not move through the download: ${[...widths]}`);
        const shown = await slow.evaluate(() => ({ loading: getComputedStyle(document.getElementById('loading')).display,
          canvas: getComputedStyle(document.getElementById('canvas')).visibility }));
        expect(shown.loading === 'none' && shown.canvas === 'visible', JSON.stringify(shown));
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('without IndexedDB the game still runs, keeping settings for the visit', async () => {
      const context = await browser.createIncognitoBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        await p.evaluateOnNewDocument(() => {
          Object.defineProperty(window, 'indexedDB', { get() { throw new Error('IndexedDB is not available here'); } });
        });
        const errs = watchErrors(p);
        const warnings = [];
        p.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'warn') warnings.push(m.text()); });
        await p.goto(pageUrl, { waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        const set = await command(p, { cmd: 'setpref', key: 'web_test_value', value: 'for now' });
        const prefs = (await command(p, { cmd: 'prefs' })).prefs;
        expect(set.ok && prefs.web_test_value === 'for now', `settings of the visit: ${JSON.stringify(prefs)}`);
        expect(warnings.some((w) => w.includes('saved settings could not be loaded')), `no warning: ${warnings}`);
        expect(errs.length === 0, `page errors:\n${errs.join('\n')}`);
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('a tab hidden and shown again is a return to the game', async () => {
      const launches = async () => (await command(page, { cmd: 'prefs' })).prefs.no_launches;
      // Counted up to 4: start from none, whatever the checks before did.
      expect((await command(page, { cmd: 'setpref', key: 'no_launches', value: 0 })).ok, 'setpref failed');
      const before = await launches();
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await setHidden(false);
      // The game's return work ("onResume") counts a launch.
      await waitFor('the return counted', async () => (await launches()) === before + 1, 3000);
    });

    await check('sound starts on the first tap', async () => {
      const state = () => page.evaluate(() => Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      expect((await state()) === 'suspended', `audio before any tap: ${await state()}`);
      // A tap at the middle of the screen, which the landing screen leaves unanswered.
      const p = await pagePoint(page, SIZE.w / 2, SIZE.h * 0.2);
      await page.mouse.click(p.x, p.y);
      await waitFor('running audio', async () => (await state()) === 'running', 3000);
    });

    await check('the page letterboxes the portrait canvas in a landscape window', async () => {
      await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 2 });
      const box = await waitFor('the canvas placed for the new window', () => page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return r.height < 700 ? { left: r.left, top: r.top, w: r.width, h: r.height } : null;
      }), 3000);
      expect(Math.abs(box.h - 600) < 1 && Math.abs(box.w - 600 * 9 / 16) < 1, `canvas box ${JSON.stringify(box)}`);
      expect(Math.abs(box.left - (1000 - box.w) / 2) < 1 && box.top === 0, `not centred: ${JSON.stringify(box)}`);
      await page.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
    });

    await check('the drawing buffer follows the pixel ratio up to the half-resolution pictures\' width', async () => {
      const cases = [{ w: 300, h: 600, dpr: 2, buffer: [600, 1067], css: [300, 533.5] },
        { w: 800, h: 900, dpr: 2, buffer: [640, 1138], css: [506, 900] }];
      for (const c of cases) {
        const other = await browser.newPage();
        try {
          await other.setViewport({ width: c.w, height: c.h, deviceScaleFactor: c.dpr });
          await other.goto(`${origin}/index.html?seed=${SEED}&clock=${CLOCK}`, { waitUntil: 'load' });
          await waitForEvent(other, 'first-frame');
          const got = await other.evaluate(() => {
            const el = document.getElementById('canvas');
            const r = el.getBoundingClientRect();
            return { buffer: [el.width, el.height], css: [r.width, r.height] };
          });
          expect(got.buffer[0] === c.buffer[0] && got.buffer[1] === c.buffer[1] &&
            Math.abs(got.css[0] - c.css[0]) <= 0.5 && Math.abs(got.css[1] - c.css[1]) <= 0.5,
          `${c.w}x${c.h} at ${c.dpr}: ${JSON.stringify(got)}, expected ${JSON.stringify(c)}`);
        } finally {
          await other.close();
        }
      }
      await page.bringToFront();
    });

    await check('clicks reach the level list and a puzzle is solved by clicking its tiles', async () => {
      await page.reload({ waitUntil: 'load' });
      await waitForEvent(page, 'scene', (e) => e.value === SCENE_LANDING);
      await playFirstPuzzle(page, (n) => clickNode(page, n));
      const prefs = (await command(page, { cmd: 'prefs' })).prefs;
      expect(prefs.LevelNo === 2, `LevelNo after the first puzzle: ${prefs.LevelNo}`);
      expect(errors.length === 0, `page errors:\n${errors.join('\n')}`);
      // Back to a fresh landing screen for the checks that follow.
      await page.reload({ waitUntil: 'load' });
      await waitForEvent(page, 'scene', (e) => e.value === SCENE_LANDING);
    });

    await check('loading figures under throttled networks (cold cache, medians of 3)', async () => {
      const networks = [['10 Mbit/s 40 ms', { download: 10e6 / 8, upload: 10e6 / 8, latency: 40 }],
        ['1.6 Mbit/s 150 ms', { download: 1.6e6 / 8, upload: 768e3 / 8, latency: 150 }]];
      const median = (v) => v.slice().sort((x, y) => x - y)[Math.floor(v.length / 2)];
      for (const [label, net] of networks) {
        const first = [], landing = [], downloaded = [], steps = [];
        for (let run = 0; run < 3; ++run) {
          const context = await browser.createIncognitoBrowserContext();
          try {
            const p = await context.newPage();
            await p.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
            await p.emulateNetworkConditions(net);
            await p.goto(`${origin}/index.html?seed=${SEED}&clock=${CLOCK}`, { waitUntil: 'domcontentloaded' });
            first.push((await waitForEvent(p, 'first-frame', () => true, 60000)).t);
            landing.push((await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING, 60000)).t);
            // When the last of the first download arrived: the network's share of the first frame.
            downloaded.push(await p.evaluate(() => Math.max(...performance.getEntriesByType('resource')
              .filter((r) => /index-[0-9a-f]+\.(js|wasm|data)$/.test(r.name)).map((r) => r.responseEnd))));
            // Where the time went: each file's request start and arrival, and the engine's start (the
            // wasm compiled and instantiated, the first download unpacked, main entered).
            steps.push(await p.evaluate(() => {
              const out = {};
              const nav = performance.getEntriesByType('navigation')[0];
              out.html = [Math.round(nav.requestStart), Math.round(nav.responseEnd)];
              for (const r of performance.getEntriesByType('resource')) {
                const m = /index-[0-9a-f]+\.(js|wasm|data)$/.exec(r.name);
                if (m) out[m[1]] = [Math.round(r.requestStart || r.startTime), Math.round(r.responseEnd)];
              }
              const started = (Module.zentaroEvents || []).find((e) => e.name === 'started');
              if (started) out.started = Math.round(started.t);
              return out;
            }));
            // The landing screen needs nothing beyond the first download.
            const asked = (await events(p)).filter((e) => e.name === 'fetched' && !e.value.ahead);
            expect(asked.length === 0, `fetched while starting: ${JSON.stringify(asked)}`);
          } finally {
            await context.close();
          }
        }
        figures[`${label}: first frame ms (runs)`] = first.map(Math.round);
        figures[`${label}: first frame ms`] = Math.round(median(first));
        figures[`${label}: first download done ms`] = Math.round(median(downloaded));
        figures[`${label}: landing screen ms (runs)`] = landing.map(Math.round);
        figures[`${label}: landing screen ms`] = Math.round(median(landing));
        // The run whose first frame is the median one, step by step ([request start, arrival] ms).
        figures[`${label}: steps of the median run`] = steps[first.indexOf(median(first))];
        console.log(`  ${label}: first download done ${figures[`${label}: first download done ms`]} ms, ` +
          `first frame ${figures[`${label}: first frame ms`]} ms, landing ${figures[`${label}: landing screen ms`]} ms`);
      }
      await page.bringToFront();
    });

    await check('after one visit an offline reload shows the landing screen and plays a fetched puzzle', async () => {
      const context = await browser.createIncognitoBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        await p.goto(pageUrl, { waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        // The service worker in charge and the background fetching done: the next puzzle's pictures
        // and the other screens' files are in its cache.
        await p.evaluate(() => navigator.serviceWorker.ready);
        await waitFor('a controlling service worker', () => p.evaluate(() => !!navigator.serviceWorker.controller), 10000);
        await waitFor('the background fetching', () => p.evaluate(() => Module.zentaroPrefetchIdle()), 30000, 100);
        const pics = (await events(p)).filter((e) => e.name === 'fetched' && /^pics\//.test(e.value.name));
        expect(pics.length >= 2, `no puzzle pictures fetched ahead: ${JSON.stringify(pics)}`);
        await p.setOfflineMode(true);
        const errs = watchErrors(p);
        await p.reload({ waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING, 20000);
        await playFirstPuzzle(p, (n) => clickNode(p, n));
        const failed = (await events(p)).filter((e) => e.name === 'fetch-failed');
        expect(failed.length === 0, `offline fetches failed: ${JSON.stringify(failed)}`);
        expect(errs.length === 0, `page errors:\n${errs.join('\n')}`);
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('a 390x844 touch screen plays a puzzle by touch', async () => {
      const context = await browser.createIncognitoBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        const errs = watchErrors(p);
        await p.goto(`${origin}/index.html?seed=${SEED}&clock=${CLOCK}`, { waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        const box = await p.evaluate(() => {
          const r = document.getElementById('canvas').getBoundingClientRect();
          return { w: r.width, h: r.height, left: r.left, top: r.top };
        });
        expect(Math.abs(box.w - 390) < 1 && box.h <= 844 && box.left === 0, `canvas box ${JSON.stringify(box)}`);
        await playFirstPuzzle(p, (n) => tapNode(p, n));
        expect((await command(p, { cmd: 'prefs' })).prefs.LevelNo === 2, 'the puzzle was not counted');
        expect(errs.length === 0, `page errors:\n${errs.join('\n')}`);
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('a puzzle whose pictures cannot be fetched shows the game screen without them and logs it', async () => {
      const context = await browser.createIncognitoBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        await p.setRequestInterception(true);
        p.on('request', (r) => (/\/assets-[0-9a-f]+\/pics\//.test(r.url())
          ? r.respond({ status: 503, contentType: 'text/plain', body: 'unavailable' }) : r.continue()));
        const logs = [];
        p.on('console', (m) => logs.push(m.text()));
        await p.goto(`${pageUrl}&sw=0`, { waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        await new Promise((r) => setTimeout(r, 1500));
        await clickWanted(p, { text: 'PLAY' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LEVELS, 10000);
        await clickWanted(p, { texture: 'start.png' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_GAME, 10000);
        const failed = await waitForEvent(p, 'fetch-failed', (e) => /^pics\//.test(e.value.name), 10000);
        expect(logs.some((l) => l.includes(`web: ${failed.value.name} could not be fetched (HTTP 503)`)),
          `no log line for ${failed.value.name}`);
        expect(logs.some((l) => l.includes(`cannot find asset "${failed.value.name}"`)), 'the game did not log the missing picture');
        // The game screen runs on: its tiles are there and the page answers.
        const tree = await scene(p);
        const tiles = findNodes(tree, (n) => n.shown && (n.texture || '').includes('tile_outer'));
        expect(tiles.length >= 4, `game screen without tiles: ${tiles.length}`);
        expect(!findNodes(tree, (n) => /^pics\//.test(n.texture || '')).length, 'a picture that failed is shown');
        const step = await command(p, { cmd: 'stats' });
        expect(step.ok, 'the page stopped answering');
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('a stalled server (no service worker yet) does not block the page when a puzzle opens', async () => {
      const context = await browser.createIncognitoBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        await p.setRequestInterception(true);
        // The first request of each puzzle picture (the background fetch) gets no answer at all; a
        // second one (a synchronous request that should not have been made) a quick 503.
        const seen = new Set();
        p.on('request', (r) => {
          if (!/\/assets-[0-9a-f]+\/pics\//.test(r.url())) { r.continue(); return; }
          if (seen.has(r.url())) { r.respond({ status: 503, contentType: 'text/plain', body: 'unavailable' }); return; }
          seen.add(r.url());
        });
        const logs = [];
        p.on('console', (m) => logs.push(m.text()));
        await p.goto(`${pageUrl}&sw=0`, { waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        // The next puzzle's pictures have been asked for since the first frame; give them the stall time.
        await new Promise((r) => setTimeout(r, 4500));
        await clickWanted(p, { text: 'PLAY' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LEVELS, 10000);
        const t0 = Date.now();
        await clickWanted(p, { texture: 'start.png' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_GAME, 10000);
        const failed = await waitForEvent(p, 'fetch-failed', (e) => /^pics\//.test(e.value.name), 10000);
        expect(failed.value.error === 'no answer from the server', `asked again while stalled: ${JSON.stringify(failed.value)}`);
        expect(logs.some((l) => l.includes(`web: ${failed.value.name} could not be fetched (no answer from the server)`)),
          `no log line for ${failed.value.name}`);
        const tree = await scene(p);
        expect(findNodes(tree, (n) => n.shown && (n.texture || '').includes('tile_outer')).length >= 4, 'game screen without tiles');
        expect((await command(p, { cmd: 'stats' })).ok, 'the page stopped answering');
        console.log(`  game screen open ${Date.now() - t0} ms after the tap, with the server stalled`);
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('a stalled server (no service worker yet) does not block the page when the daily challenge opens', async () => {
      const context = await browser.createIncognitoBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({ width: SIZE.w, height: SIZE.h, deviceScaleFactor: 1 });
        await p.setRequestInterception(true);
        // The first request of each of the daily puzzle's pictures gets no answer at all; a second one
        // (a synchronous request that should not have been made) a quick 503.
        let daily = [];
        const held = new Set();
        p.on('request', (r) => {
          const name = r.url().replace(/^.*\/assets-[0-9a-f]+\//, '');
          if (!daily.includes(name)) { r.continue(); return; }
          if (held.has(name)) { r.respond({ status: 503, contentType: 'text/plain', body: 'unavailable' }); return; }
          held.add(name);
        });
        const logs = [];
        p.on('console', (m) => logs.push(m.text()));
        const landing = async () => {
          await p.reload({ waitUntil: 'load' });
          await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        };
        // A player past level 10 (the daily challenge unlocked and ready); the daily's pictures are
        // what the page names after the next puzzle's (same seed, same draw).
        await p.goto(`${pageUrl}&sw=0`, { waitUntil: 'load' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_LANDING);
        expect((await command(p, { cmd: 'setpref', key: 'LevelNo', value: 11 })).ok, 'setpref failed');
        await p.evaluate(() => Module.zentaroSaved());
        await landing();
        const wanted = (await p.evaluate(() => Module.ccall('zentaro_web_wanted_files', 'string', [], []))).split('\n');
        const nextId = (wanted[0] || '').replace(/_base\.jpg$/, '');
        daily = wanted.filter((n) => n && !n.startsWith(`${nextId}_`));
        expect(daily.length >= 2, `no daily puzzle named for fetching ahead: ${wanted.join(', ')}`);
        logs.length = 0;
        await landing();
        // Its background requests have been on their way since the first frame; give them the stall time.
        await new Promise((r) => setTimeout(r, 4500));
        expect(daily.every((n) => held.has(n)), `not all asked for ahead: ${[...held].join(', ')} of ${daily.join(', ')}`);
        const t0 = Date.now();
        await clickWanted(p, { text: 'DAILY CHALLENGE' });
        await waitForEvent(p, 'scene', (e) => e.value === SCENE_GAME, 10000);
        const failed = await waitForEvent(p, 'fetch-failed', (e) => /^pics\//.test(e.value.name), 10000);
        expect(daily.includes(failed.value.name), `${failed.value.name} is not the daily puzzle's (${daily.join(', ')})`);
        expect(failed.value.error === 'no answer from the server', `asked again while stalled: ${JSON.stringify(failed.value)}`);
        expect(logs.some((l) => l.includes(`web: ${failed.value.name} could not be fetched (no answer from the server)`)),
          `no log line for ${failed.value.name}`);
        const tree = await scene(p);
        expect(findNodes(tree, (n) => n.shown && (n.texture || '').includes('tile_outer')).length >= 4, 'daily game screen without tiles');
        expect((await command(p, { cmd: 'stats' })).ok, 'the page stopped answering');
        console.log(`  daily game screen open ${Date.now() - t0} ms after the tap, with its pictures unanswered`);
      } finally {
        await context.close();
        await page.bringToFront();
      }
    });

    await check('Escape is the back key: on the landing screen it ends the game', async () => {
      const shown = await scene(page);
      if (!shown || shown.tag !== SCENE_LANDING) {
        // An earlier check left another screen on show.
        await page.reload({ waitUntil: 'load' });
        await waitForEvent(page, 'scene', (e) => e.value === SCENE_LANDING);
      }
      await page.keyboard.press('Escape');
      await waitForEvent(page, 'ended', () => true, 5000);
      expect(errors.length === 0, `page errors:\n${errors.join('\n')}`);
    });
  } finally {
    await browser.close();
    server.close();
  }

  fs.writeFileSync(path.resolve(opts.out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures:', JSON.stringify(figures, null, 2));
  const failed = results.filter((r) => !r.ok);
  console.log(`${results.length - failed.length} of ${results.length} browser checks passed`);
  process.exit(failed.length ? 1 : 0);
}

module.exports = { findNodes, findNode, waitForNode, clickNode, tapNode, clickWanted, scene, command, waitForEvent };
if (require.main === module) {
  main().catch((e) => {
    console.error(`page test: ${e.stack || e}`);
    process.exit(1);
  });
}

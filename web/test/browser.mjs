// The web build in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. Usage: node browser.mjs SITE NATIVE_YUMTOWN OUTDIR [TEST...]
// Tests: trace (the autoplay's trace byte-identical to the native one),
// touch (a level played with touches, its GPU context lost midway), sound
// (one tap starts the sound where the browser asks for a gesture), notch
// (the canvas clear of a phone's safe-area insets), shot (a
// fixed moment against the native headless screenshot), soak (30 minutes of game time, memory flat),
// packages (each sound the game plays is in a package its scene fetches),
// language (a language chosen in the grown-ups' corner is kept over a reload,
// and only its own package is fetched), gate (its digits differ between visits),
// update (update.mjs: offline after an update, from two kinds of host),
// keys (a level played with Tab and Enter on a device set to less motion).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { nativeTrace, runTimed, sameTrace, windowOnly } from './traces.mjs';
import { packagesOf, updateTests } from './update.mjs';

const [site, native, out, ...only] = process.argv.slice(2);
const root = process.env.YT_ROOT || path.resolve(site, '../..');  // the checkout (the site is in build-web/site)
fs.mkdirSync(out, { recursive: true });

// The site on a port of its own, on this machine only.
const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;

// As root (CI) Chromium runs only without its sandbox, so only root turns it
// off; a container's small /dev/shm would crash it. A loaded machine starts it slowly.
const asRoot = process.getuid?.() === 0;
const launch = (autoplay) => puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  timeout: 180e3,
  protocolTimeout: 30 * 60 * 1000,
  args: [...(asRoot ? ['--no-sandbox'] : []), '--disable-dev-shm-usage', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--autoplay-policy=${autoplay}`,
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
});
const browser = await launch('no-user-gesture-required');

// A page of the game at QUERY; its trace lines and its other console lines.
async function open(query, { width = 1920, height = 1080, touch = false, lessMotion = false } = {}) {
  const page = await browser.newPage();
  patient(page);
  if (lessMotion) await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch, isLandscape: width > height });
  const trace = [], lines = [];
  page.on('console', (m) => (m.type() === 'log' ? trace : lines).push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html?' + query);
  return { page, trace, lines };
}
// The page's state, read as the page's own script would read it: with no
// user gesture. Puppeteer's page.evaluate runs as if the user had just
// tapped, which grants sound, full screen and history steps, and would let a
// page that gets none of them from a real tap pass.
const sessions = new WeakMap();
function cdpOf(page) {
  if (!sessions.has(page)) sessions.set(page, page.createCDPSession());
  return sessions.get(page);
}
async function look(page, fn, ...args) {
  const r = await (await cdpOf(page)).send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true, userGesture: false });
  if (r.exceptionDetails) throw new Error('in the page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
  return r.result.value;
}
async function waitFor(page, fn, ms) {
  for (const t0 = Date.now(); !(await look(page, fn)); await sleep(100))
    if (Date.now() - t0 > ms) throw new Error(`waited ${ms / 1000} s for ${fn}`);
}
function runNative(args) {
  const r = spawnSync(native, ['--headless', ...args], { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (r.status !== 0) throw new Error(`native run ${args.join(' ')} exited ${r.status}: ${r.stderr}`);
  return r;
}

// The page at QUERY played to its end (960x540); its trace lines, also written to FILE.
async function playThrough(query, file) {
  const { page, trace, lines } = await open(query, { width: 960, height: 540 });
  const stalled = stallWatch(() => trace.length, 5);
  while ((await look(page, () => window.yumtownExit)) === undefined) {
    stalled(`${query}: stuck`);
    await sleep(1000);
  }
  const code = await look(page, () => window.yumtownExit);
  fs.writeFileSync(path.join(out, file), trace.join('\n') + '\n');
  await page.close();
  if (code !== 0) throw new Error(`${query}: the page's run ended with ${code}: ${lines.slice(-5).join(' | ')}`);
  return trace;
}

// Where a target is on the page (yt_where), in CSS pixels; null when absent.
async function where(page, target) {
  const at = await look(page, (t) => Module.ccall('yt_where', 'string', ['string'], [t]), target);
  if (!at) return null;
  const [x, y] = at.split(',').map(Number);
  return { x, y };
}
const sceneOf = (line) => { try { const e = JSON.parse(line); return e.ev === 'scene' ? e.name : null; } catch { return null; } };
async function sceneStarts(page, trace, name, seconds = 180) {
  const t0 = Date.now();
  while (!trace.some((l) => sceneOf(l) === name)) {
    if (Date.now() - t0 > seconds * 1000) throw new Error(`the scene ${name} did not start in ${seconds} s`);
    await sleep(100);
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A test run takes a fixed game step each browser frame: waiting for the
// game means waiting for frames, however slowly a loaded machine draws them.
const gameSeconds = (page, seconds) => look(page, (n) => new Promise((done) => {
  const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), Math.round(seconds * 60));
// Throws once COUNT() has not grown for MINUTES: a run stuck, told from a
// run slowed down by a loaded machine.
function stallWatch(count, minutes) {
  let last = -1, since = Date.now();
  return (what) => {
    const n = count();
    if (n !== last) { last = n; since = Date.now(); }
    else if (Date.now() - since > minutes * 60e3) throw new Error(`${what}: nothing new for ${minutes} minutes (${n} lines)`);
  };
}
// Waits on a loaded machine are long; each test's own limit says what it waited for.
function patient(page) {
  page.setDefaultTimeout(180e3);
  page.setDefaultNavigationTimeout(180e3);
}
async function tap(page, target) {
  const p = await where(page, target);
  if (!p) throw new Error(`nothing to tap at ${target}`);
  await page.touchscreen.tap(p.x, p.y);
}
async function drag(page, from, to) {
  const a = await where(page, from), b = await where(page, to);
  if (!a || !b) throw new Error(`cannot drag ${from} to ${to}`);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 20; ++i) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 20, a.y + ((b.y - a.y) * i) / 20);
    await gameSeconds(page, 0.03);
  }
  await page.touchscreen.touchEnd();
}

// A tap as a touch screen gives it (CDP's touch input, which grants
// nothing the browser would not grant a finger).
async function fingerTap(page, x, y) {
  const cdp = await cdpOf(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// The GPU's context taken away and given back, as a browser does when the
// GPU resets: the game draws again, and more than a colour or two.
async function loseDrawing(page, trace) {
  const seen = trace.length;
  await look(page, () => {
    window.ytLose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    ytLose.loseContext();
  });
  await sleep(500);
  await look(page, () => ytLose.restoreContext());
  for (const t0 = Date.now(); !trace.slice(seen).some((l) => l.includes('drawing made anew')); await sleep(100))
    if (Date.now() - t0 > 60e3) throw new Error('the game did not draw anew after its GPU context came back');
  await gameSeconds(page, 1);
  const shot = await page.screenshot({ encoding: 'base64' });
  const colours = await look(page, async (b64) => {
    const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
    c.drawImage(img, 0, 0);
    const px = c.getImageData(0, 0, img.width, img.height).data, seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, shot);
  if (colours < 50) throw new Error(`after its GPU context came back the game shows ${colours} colours`);
}

const tests = {
  // The whole autoplay: in the page running headless, each trace line as
  // the native game writes it; drawn in the canvas, the same but for the
  // window's own log lines (its first frame, the pictures a scene held).
  async trace() {
    const seed = 4;
    const want = nativeTrace(native, out, seed);
    for (const [how, query, keep] of [
      ['headless', `headless&screen=960x540&autoplay&seed=${seed}&mute&trace&speed=64`, () => true],
      ['drawn', `autoplay&seed=${seed}&mute&trace&speed=16`, (l) => !windowOnly(l)],
    ]) {
      const got = (await playThrough(query, `web-${how}-${seed}.jsonl`)).filter(keep);
      sameTrace(want, got, `${how}, seed ${seed}`);
      console.log(`  ${how}, seed ${seed}: ${got.length} trace lines, the same as native`);
    }
  },

  // A sound is read when first played, from the packages its scene has:
  // every sound the native game plays in a scene (autoplays, and chaos
  // on them) is in the first package or in one that scene fetches.
  async packages() {
    const index = JSON.parse(fs.readFileSync(path.join(site, packagesOf(site)), 'utf8'));
    const sounds = JSON.parse(fs.readFileSync(path.join(root, 'content/sounds/sounds.json'), 'utf8'));
    const holders = new Map();  // file -> the packages that hold it
    for (const [name, p] of Object.entries(index.packages))
      for (const [file] of p.files) holders.set(file, [...(holders.get(file) || []), name]);
    const missing = new Set();
    let played = 0;
    for (const seed of [1, 4, 9])
      for (const chaos of [[], ['--chaos', '60']]) {
        const file = path.join(out, `sounds-${seed}${chaos.length ? '-chaos' : ''}.jsonl`);
        runNative(['--autoplay', '--seed', String(seed), '--mute', '--trace', file, ...chaos]);
        for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
          if (!line.includes('"ev":"sound"')) continue;
          const e = JSON.parse(line);
          if (e.action !== 'play' || !sounds[e.clip]) continue;
          ++played;
          const have = ['base', ...(index.scenes[e.scene] || [])];
          const at = holders.get('/content/sounds/' + sounds[e.clip].file) || [];
          if (!at.some((p) => have.includes(p))) missing.add(`${e.clip} in ${e.scene} (it comes in ${at.join(', ') || 'no package'})`);
        }
      }
    if (missing.size) throw new Error('sounds played where their package is not fetched: ' + [...missing].join('; '));
    console.log(`  ${played} sounds played, each in a package its scene has`);
  },

  // The main menu at 4.5 s, drawn by the browser's WebGL and by the native
  // software renderer: nearly every pixel the same.
  async shot() {
    const at = 4.5, nativeShot = path.join(out, 'native-menu.png');
    runNative(['--screen', '960x540', '--seconds', String(at + 0.1), '--screenshot', `${at}:${nativeShot}`, '--mute']);
    const { page, lines } = await open(`mute&shot=${at}&seconds=${at + 0.1}`, { width: 960, height: 540 });
    await waitFor(page, () => window.yumtownExit !== undefined, 120e3);
    const png = await look(page, () => { try { return Array.from(Module.FS.readFile('/shot.png')); } catch { return null; } });
    if (!png) throw new Error('the page wrote no screenshot: ' + lines.slice(-3).join(' | '));
    fs.writeFileSync(path.join(out, 'web-menu.png'), Buffer.from(png));
    const d = await look(page, async (a, b) => {
      const pixels = async (b64) => {
        const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
        const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
        c.drawImage(img, 0, 0);
        return c.getImageData(0, 0, img.width, img.height);
      };
      const [x, y] = [await pixels(a), await pixels(b)];
      if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} against ${y.width}x${y.height}` };
      // 4x4 blocks: the two renderers filter the edges of scaled pictures
      // differently, which averages out; a picture missing or misplaced does not.
      let off = 0, sum = 0, n = 0;
      const W = x.width, H = x.height;
      for (let by = 0; by + 4 <= H; by += 4)
        for (let bx = 0; bx + 4 <= W; bx += 4) {
          let e = 0;
          for (let k = 0; k < 3; ++k) {
            let d = 0;
            for (let j = 0; j < 4; ++j)
              for (let i = 0; i < 4; ++i) { const at = ((by + j) * W + bx + i) * 4 + k; d += x.data[at] - y.data[at]; }
            e = Math.max(e, Math.abs(d) / 16);
          }
          sum += e;
          if (e > 38) ++off;
          ++n;
        }
      return { mean: sum / n, off: off / n };
    }, Buffer.from(png).toString('base64'), fs.readFileSync(nativeShot).toString('base64'));
    await page.close();
    if (d.size) throw new Error('the screenshots differ in size: ' + d.size);
    console.log(`  mean difference ${d.mean.toFixed(2)} of 255; ${(d.off * 100).toFixed(2)}% of 4x4 blocks off by more than 15%`);
    if (d.mean > 4 || d.off > 0.03) throw new Error('the page draws the main menu otherwise than the native game');
  },

  // Five whole autoplays drawn in the canvas, 35 minutes of game time: the
  // game's heap in use, the wasm memory (which only grows) and the script
  // heap stay where the first loop left them.
  async soak() {
    const loops = 5;
    const { page, lines } = await open(`autoplay&loops=${loops}&seed=2&mute&speed=64`, { width: 640, height: 360 });
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const samples = [];
    let seen = 0;
    const t0 = Date.now();
    const stalled = stallWatch(() => lines.filter((l) => /^autoplay: loop \d+ of/.test(l)).length, 15);
    const sample = async () => {  // after each loop that has ended since the last look
      const done = lines.filter((l) => /^autoplay: loop \d+ of/.test(l)).length;
      if (done <= seen) return;
      seen = done;
      await cdp.send('HeapProfiler.collectGarbage').catch(() => {});
      const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
      samples.push({ heap: await look(page, () => Module._yt_heap_in_use()), wasm: await look(page, () => Module.HEAP8.length), js: m.JSHeapUsedSize });
      console.log(`  loop ${done} of ${loops} after ${((Date.now() - t0) / 60e3).toFixed(1)} min`);
    };
    while ((await look(page, () => window.yumtownExit)) === undefined) {
      stalled('the soak: no loop ended');
      await sample();
      await sleep(1000);
    }
    await sample();  // the last loop ends the run
    const code = await look(page, () => window.yumtownExit);
    await page.close();
    const mb = (n) => (n / 1e6).toFixed(1);
    console.log('  after each loop: ' + samples.map((x) => `heap ${mb(x.heap)} of ${mb(x.wasm)} MB, script ${mb(x.js)} MB`).join('; '));
    if (code !== 0) throw new Error(`the soak ended with ${code}: ${lines.slice(-3).join(' | ')}`);
    if (samples.length < loops) throw new Error(`${samples.length} loops of ${loops} seen`);
    const [first, last] = [samples[0], samples[samples.length - 1]];
    if (last.heap > first.heap + 2e6) throw new Error(`the game's heap grew from ${mb(first.heap)} to ${mb(last.heap)} MB`);
    if (last.wasm > first.wasm) throw new Error(`the wasm memory grew from ${mb(first.wasm)} to ${mb(last.wasm)} MB`);
    if (last.js > first.js + 4e6) throw new Error(`the script heap grew from ${mb(first.js)} to ${mb(last.js)} MB`);
  },

  // The promotion feed from the local feed server, through the browser's
  // fetch: the feed and each picture it names fetched, with the bytes the
  // server sends, traced as the native client traces them.
  async feed() {
    const server = spawn('python3', [path.join(root, 'tools/feed-server/serve'), '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    try {
      const port = await new Promise((resolve, reject) => {
        server.stdout.on('data', (d) => { const m = /127\.0\.0\.1:(\d+)/.exec(String(d)); if (m) resolve(m[1]); });
        server.on('exit', () => reject(new Error('the feed server did not start')));
        setTimeout(() => reject(new Error('the feed server said no address in 60 s')), 60e3);
      });
      const host = `http://127.0.0.1:${port}`;
      const feedUrl = host + '/mobileGameAd2.xml';
      const xml = await (await fetch(feedUrl)).text();
      const want = [];
      for (const url of [feedUrl, ...new Set(xml.match(/http:\/\/127\.0\.0\.1:\d+\/pictures\/[\w.-]+\.png/g))]) {
        const bytes = (await (await fetch(url)).arrayBuffer()).byteLength;
        want.push(`start ${url}`, `done ${url} ${bytes}`);
      }
      const { page, trace } = await open(`trace&mute&seconds=12&feed=${port}`, { width: 960, height: 540 });
      await waitFor(page, () => window.yumtownExit !== undefined, 120e3);
      await page.close();
      const got = trace.map((l) => JSON.parse(l)).filter((e) => e.ev === 'fetch')
        .map((e) => [e.action, e.url, e.bytes, e.error].filter((x) => x !== undefined).join(' '));
      if (want.sort().join('\n') !== got.sort().join('\n'))
        throw new Error(`the fetches differ:\n wanted:\n  ${want.join('\n  ')}\n page:\n  ${got.join('\n  ')}`);
      console.log(`  the feed and ${want.length / 2 - 1} pictures fetched, as the server sent them`);
    } finally {
      server.kill();
    }
  },

  // A first visit, then none of the site to be had: the page starts from
  // its offline copy and goes on to the town road.
  async offline() {
    const own = await serve(site);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    patient(page);
    await page.setViewport({ width: 960, height: 540 });
    const url = `http://127.0.0.1:${own.address().port}/index.html?mute`;
    await page.goto(url);
    await waitFor(page, async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.active && r.active.state === 'activated';
    }, 60e3);
    own.closeAllConnections();
    await new Promise((r) => own.close(r));
    const trace = [];
    page.on('console', (m) => { if (m.type() === 'log') trace.push(m.text()); });
    await page.goto(url + '&trace');
    await sceneStarts(page, trace, 'MainScene');
    await gameSeconds(page, 3);
    await page.mouse.click(...Object.values(await where(page, 'Canvas/Play')));
    await sceneStarts(page, trace, 'Selection');
    await context.close();
  },

  // The grown-ups' corner in the browser: through the gate (its digits are
  // the native game's for the same seed), German chosen; the page then
  // fetches German's package, and only it; after a reload the game starts in
  // German from the browser's local storage, its voice speaking German.
  async language() {
    const seed = 5, dumpFile = path.join(out, 'language-gate.json'), scriptFile = path.join(out, 'language.script');
    fs.writeFileSync(scriptFile, `at 2 click Canvas/Corner\nat 2.2 dump ${dumpFile}\n`);
    runNative(['--scene', 'MainScene', '--seed', String(seed), '--script', scriptFile, '--seconds', '2.5']);
    const ask = JSON.stringify(JSON.parse(fs.readFileSync(dumpFile, 'utf8'))).match(/"Tap ([a-z, ]+)"/);
    if (!ask) throw new Error('the native gate asked for no digits');
    const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
    const digits = ask[1].split(', ').map((w) => words.indexOf(w));
    const context = await browser.createBrowserContext();  // its own local storage
    const page = await context.newPage();
    patient(page);
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    const trace = [], fetched = [];
    page.on('console', (m) => { if (m.type() === 'log') trace.push(m.text()); });
    page.on('request', (r) => fetched.push(r.url()));
    await page.goto(base + `index.html?scene=MainScene&seed=${seed}&trace&mute&nosw`);
    await sceneStarts(page, trace, 'MainScene');
    await gameSeconds(page, 2.5);
    const index = JSON.parse(fs.readFileSync(path.join(site, packagesOf(site)), 'utf8'));
    const langFiles = Object.entries(index.packages).filter(([name]) => name.startsWith('lang-'));
    const langs = () => langFiles.filter(([, p]) => fetched.some((u) => new URL(u).pathname.endsWith('/' + p.file))).map(([name]) => name);
    const before = langs();
    const click = async (target) => {
      const p = await where(page, target);
      if (!p) throw new Error(`nothing at ${target}`);
      await page.mouse.click(p.x, p.y);
      await gameSeconds(page, 0.2);
    };
    await click('Canvas/Corner');
    for (const d of digits) await click(`ParentalGate/Dim/Board/Key${d}`);
    await click('GrownUpsCorner/Dim/Board/Row0/Next');  // English
    await click('GrownUpsCorner/Dim/Board/Row0/Next');  // Deutsch
    await page.screenshot({ path: path.join(out, 'corner.png') });
    const kept = await look(page, () => localStorage.getItem('yumtown.settings'));
    for (let i = 0; i < 600 && !langs().length; ++i) await sleep(100);
    const afterChoice = langs();
    trace.length = 0;
    fetched.length = 0;
    await page.reload();
    await sceneStarts(page, trace, 'MainScene');
    await gameSeconds(page, 2.5);
    const afterReload = langs();
    const spoke = trace.filter((l) => /"ev":"sound","action":"play","name":"welcome"/.test(l)).map((l) => JSON.parse(l).clip);
    const bytes = index.packages['lang-de'].bytes;
    await context.close();
    if (before.length) throw new Error(`an English page fetched ${before}`);
    if (!kept || JSON.parse(kept).language !== 'de') throw new Error(`the page kept ${kept}`);
    if (afterChoice.join() !== 'lang-de') throw new Error(`after German was chosen the page fetched ${afterChoice}`);
    if (afterReload.join() !== 'lang-de') throw new Error(`after a reload the page fetched ${afterReload}`);
    if (spoke.join() !== 'de/welcome') throw new Error(`after a reload the welcome was ${spoke}`);
    console.log(`  German's own package: ${(bytes / 1024).toFixed(0)} KB`);
  },

  // The grown-ups' gate in a page a child opens asks digits the browser's
  // randomness chose: two visits ask different ones (a third where two agree
  // by a 1 in 10,000 chance); with a seed in the address, the same.
  async gate() {
    const asked = async (query) => {
      const { page, trace } = await open(query, { width: 960, height: 540 });
      await sceneStarts(page, trace, 'MainScene');
      await gameSeconds(page, 3);
      await page.mouse.click(...Object.values(await where(page, 'Canvas/Rate')));
      await gameSeconds(page, 0.5);
      const text = await look(page, () => Module.ccall('yt_text', 'string', ['string'], ['ParentalGate/Dim/Board/Ask']));
      await page.close();
      if (!text.startsWith('Tap ')) throw new Error(`${query}: the gate asked "${text}"`);
      return text;
    };
    const a = await asked('scene=MainScene&trace&mute');
    let b = await asked('scene=MainScene&trace&mute');
    if (a === b) b = await asked('scene=MainScene&trace&mute');
    if (a === b) throw new Error(`three visits, the gate asked "${a}" each time`);
    const s1 = await asked('scene=MainScene&trace&mute&seed=4'), s2 = await asked('scene=MainScene&trace&mute&seed=4');
    if (s1 !== s2) throw new Error(`the same seed, different questions: "${s1}", "${s2}"`);
  },

  // One real tap on the start screen of a first visit, in a browser that
  // lets sound start only from the user's own doing (as a tablet's does):
  // the sound runs and the game's music reaches the speakers; stopped from
  // outside, the next tap starts it again. No console error meanwhile.
  async sound() {
    const strict = await launch('document-user-activation-required');  // a fresh profile
    try {
      const page = await strict.newPage();
      patient(page);
      await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true, isLandscape: true });
      // What goes to the speakers goes to an ear of ours too.
      await page.evaluateOnNewDocument(() => {
        const connect = AudioNode.prototype.connect;
        window.ytHeard = 0;
        AudioNode.prototype.connect = function (to, ...rest) {
          if (to instanceof AudioDestinationNode) {
            const ear = this.context.createAnalyser(), hush = this.context.createGain();
            hush.gain.value = 0;
            connect.call(this, ear);
            connect.call(ear, hush);
            connect.call(hush, to);
            const samples = new Float32Array(ear.fftSize);
            setInterval(() => {
              ear.getFloatTimeDomainData(samples);
              for (const v of samples) window.ytHeard = Math.max(window.ytHeard, Math.abs(v));
            }, 20);
          }
          return connect.call(this, to, ...rest);
        };
      });
      const trace = [], said = [];
      page.on('console', (m) => (m.type() === 'log' ? trace.push(m.text()) : said.push(`${m.type()}: ${m.text()}`)));
      page.on('pageerror', (e) => said.push('error: ' + e.message));
      await page.goto(base + 'index.html?trace');
      await waitFor(page, () => window.yumtownFirstFrame !== undefined, 120e3);
      await gameSeconds(page, 0.5);
      const state = () => look(page, () => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
      const before = await state();
      if (before === 'running') throw new Error('the sound ran before any tap: this browser does not hold it back, and the test shows nothing');
      if (trace.some((l) => sceneOf(l) && sceneOf(l) !== 'Start')) throw new Error('the start screen was gone before the tap');
      await fingerTap(page, 640, 360);
      const tapped = trace.length;
      const played = () => trace.slice(tapped).some((l) => /"ev":"sound","action":"play"/.test(l));
      for (const t0 = Date.now(); !played(); await sleep(200))
        if (Date.now() - t0 > 120e3) throw new Error('the game played no sound after the tap');
      let after, heard;
      for (const t0 = Date.now(); Date.now() - t0 < 20e3; await sleep(200)) {
        [after, heard] = [await state(), await look(page, () => window.ytHeard)];
        if (after === 'running' && heard > 0.01) break;
      }
      console.log(`  the sound ${before} before the tap, ${after} after it; loudest sample ${heard.toFixed(3)}`);
      if (after !== 'running') throw new Error(`after one tap the sound is ${after}`);
      if (!(heard > 0.01)) throw new Error(`after one tap the sound runs but nothing is heard (loudest ${heard})`);
      // Stopped from outside (a call, a screen lock): the next tap starts it again.
      await look(page, () => Module.SDL2.audioContext.suspend());
      await fingerTap(page, 5, 5);
      let again;
      for (const t0 = Date.now(); Date.now() - t0 < 10e3 && again !== 'running'; await sleep(200)) again = await state();
      if (again !== 'running') throw new Error(`stopped, then tapped again, the sound is ${again}`);
      const errors = said.filter((l) => /^error|Ignored attempt to cancel/.test(l));
      if (errors.length) throw new Error('the console said: ' + errors.slice(0, 3).join(' | '));
    } finally {
      await strict.close();
    }
  },

  // A phone with a notch on one side, a rounded corner on the other and a
  // home bar below (as the browser reports their safe-area insets): the
  // canvas keeps clear of them, the game draws at the canvas's size, and
  // the play button is inside.
  async notch() {
    const page = await browser.newPage();
    patient(page);
    await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 1, hasTouch: true, isMobile: true, isLandscape: true });
    const insets = { left: 47, right: 30, top: 0, bottom: 21 };
    await (await cdpOf(page)).send('Emulation.setSafeAreaInsetsOverride', { insets });
    const trace = [];
    page.on('console', (m) => { if (m.type() === 'log') trace.push(m.text()); });
    await page.goto(base + 'index.html?trace&mute');
    await sceneStarts(page, trace, 'MainScene');
    await gameSeconds(page, 1);
    const box = await look(page, () => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: c.width, height: c.height }; });
    const play = await where(page, 'Canvas/Play');
    await page.close();
    const want = { left: insets.left, top: 0, right: 915 - insets.right, bottom: 412 - insets.bottom };
    for (const k of Object.keys(want))
      if (Math.abs(box[k] - want[k]) > 0.5) throw new Error(`the canvas's ${k} edge is at ${box[k]}, not ${want[k]}`);
    if (box.width !== want.right - want.left || box.height !== want.bottom - want.top)
      throw new Error(`the game draws ${box.width}x${box.height} on a canvas of ${want.right - want.left}x${want.bottom - want.top}`);
    if (!play || play.x < 0 || play.x > box.right - box.left || play.y < 0 || play.y > box.bottom - box.top)
      throw new Error(`the play button is at ${JSON.stringify(play)}, off the canvas`);
    console.log(`  the canvas ${box.width}x${box.height} at ${box.left},${box.top}; the play button at ${play.x.toFixed(0)},${play.y.toFixed(0)} on it`);
  },

  // The lunchbox with the keyboard alone: Tab shows the ring on the ready
  // thing, Enter sends it where the hand points; the ring goes on to each
  // next ready thing by itself. The page asked for less motion passes the
  // game its setting.
  async keys() {
    const { page, trace } = await open('trace&mute&scene=Lunchbox', { width: 1280, height: 720, lessMotion: true });
    await sceneStarts(page, trace, 'Lunchbox');
    const asked = await look(page, () => Module.arguments.join(' '));
    if (!/--config \/motion.json/.test(asked)) throw new Error(`the page did not ask for less motion: ${asked}`);
    const ev = (l) => { try { return JSON.parse(l); } catch { return {}; } };
    for (const item of ['Level/item1', 'Level/item2', 'Level/item3']) {
      const ready = () => trace.some((l) => { const e = ev(l); return e.ev === 'trigger' && e.object === item && e.enabled; });
      for (let i = 0; i < 60 && !ready(); ++i) await gameSeconds(page, 0.5);
      await gameSeconds(page, 0.2);
      if (item === 'Level/item1') await page.keyboard.press('Tab');
      await gameSeconds(page, 0.2);
      await page.keyboard.press('Enter');
      await gameSeconds(page, 2.5);
    }
    await gameSeconds(page, 4);
    const got = trace.map(ev);
    const chose = got.filter((e) => e.ev === 'focus' && e.action === 'choose').map((e) => e.object);
    const sent = got.filter((e) => e.ev === 'tapToPlay').map((e) => e.object);
    const done = got.some((e) => e.ev === 'flag' && e.flag === 'levelUpIn');
    await page.screenshot({ path: path.join(out, 'keys.png') });
    if (!done || sent.length < 3) throw new Error(`chose ${chose.join(', ')}; sent ${sent.join(', ')}; level done: ${done}`);
    console.log(`  chose ${chose.join(', ')}; the level-up menu came`);
  },

  // The lunchbox played with a finger on a touch screen, from the menu back
  // to the town road, its GPU context lost and back after the first item;
  // the page neither scrolls nor zooms meanwhile, nor complains.
  async touch() {
    const { page, trace, lines } = await open('trace&mute', { width: 1280, height: 720, touch: true });
    await sceneStarts(page, trace, 'MainScene');
    await gameSeconds(page, 3);
    await tap(page, 'Canvas/Play');
    await sceneStarts(page, trace, 'Selection');
    await gameSeconds(page, 1.5);
    await tap(page, 'Canvas/Lunchbox');
    await sceneStarts(page, trace, 'Lunchbox');
    await gameSeconds(page, 3);
    for (const item of ['Level/item1', 'Level/item2', 'Level/item3']) {
      await drag(page, item, 'tag:tiffen');
      await gameSeconds(page, 1.8);
      if (item === 'Level/item1') await loseDrawing(page, trace);
    }
    await gameSeconds(page, 5);
    await tap(page, 'Canvas/LevelUpMenu/LevelUpImage/Home');
    // Home goes through the ad and the promotion: close each as it comes.
    const start = trace.findIndex((l) => sceneOf(l) === 'Lunchbox');
    const backHome = () => trace.slice(start).some((l) => sceneOf(l) === 'Selection');
    for (let i = 0; i < 20 && !backHome(); ++i) {
      await gameSeconds(page, 1.5);
      for (const close of ['AdOverlay/Interstitial/Close', 'Canvas/Loader/PromoPanel/Close'])
        if (!backHome() && (await where(page, close))) await tap(page, close);
    }
    await gameSeconds(page, 1);
    const back = backHome();
    // Turned upright the phone asks to be turned back; on its side again the
    // canvas takes the new viewport.
    await page.setViewport({ width: 412, height: 915, hasTouch: true, isMobile: true, isLandscape: false });
    await gameSeconds(page, 0.5);
    const upright = await look(page, () => getComputedStyle(document.getElementById('turn')).display);
    await page.setViewport({ width: 1024, height: 576, hasTouch: true, isMobile: true, isLandscape: true });
    await waitFor(page, () => document.getElementById('canvas').width === 1024, 60e3).catch(() => {});
    await gameSeconds(page, 0.5);
    const turned = await look(page, () => [getComputedStyle(document.getElementById('turn')).display,
      document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const packed = trace.slice(start).filter((l) => /"ev":"contact"/.test(l) && /tiffen/.test(l)).length;
    const scrolled = await look(page, () => [scrollX, scrollY, visualViewport.scale]);
    // The browser's back asks whether to leave; yes leaves the game's picture
    // and a play button, not a black page.
    await look(page, () => history.back());
    await gameSeconds(page, 1.5);
    await tap(page, 'ExitCanvas/ExitPopup/Board/Yes');
    await waitFor(page, () => window.yumtownExit !== undefined, 60e3).catch(() => {});
    await sleep(500);
    const left = await look(page, () => [window.yumtownExit, getComputedStyle(document.getElementById('again')).display]);
    await page.screenshot({ path: path.join(out, 'touch-left.png') });
    await page.close();
    if (!back) throw new Error(`the lunchbox did not lead back to the town road (${packed} contacts with the lunchbox)`);
    if (left.join() !== '0,flex') throw new Error(`back and yes: the game ended with ${left[0]}, its picture shows ${left[1]}`);
    if (upright !== 'flex' || turned.join() !== 'none,1024,576')
      throw new Error(`turning the phone: upright the picture shows ${upright}; on its side ${turned}`);
    if (scrolled.join() !== '0,0,1') throw new Error(`the page moved: scroll ${scrolled[0]},${scrolled[1]}, zoom ${scrolled[2]}`);
    const complaints = lines.filter((l) => /^page error|Ignored attempt to cancel/.test(l));
    if (complaints.length) throw new Error('the console said: ' + complaints.slice(0, 3).join(' | '));
  },
};

// Measured, never asserted: a first visit on a mid phone (20 Mbit/s, CPU 4x
// slower), the pictures a scene at a time against everything up front.
// YT_BENCH_RUNS=N visits N times each way (one after the other, so that a
// change in the machine's load weighs on both) and adds each way's median.
let profiles = 0;
const benches = {
  async phone() {
    const runs = Math.max(1, parseInt(process.env.YT_BENCH_RUNS || '1', 10) || 1);
    const ways = [['a scene at a time', 'mute&nosw'], ['everything up front', 'mute&nosw&everything']];
    const firsts = new Map(ways.map(([how]) => [how, []]));
    for (const [how, query] of Array.from({ length: runs }, () => ways).flat()) {
      const context = await browser.createBrowserContext();  // a first visit: nothing cached
      const page = await context.newPage();
      await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true });
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      // No offline copy (nosw): its worker's fetches go past the throttling and this count.
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await cdp.send('Performance.enable');
      let bytes = 0;
      const urls = new Map();
      cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; if (process.env.YT_BENCH_URLS) console.log('   ', urls.get(e.requestId), e.encodedDataLength); });
      page.on('console', (m) => { if (/first frame drawn/.test(m.text()) && process.env.YT_BENCH_URLS) console.log('   ', m.text()); });
      // YT_BENCH_PROFILE=FILE: where the first visit's time goes, as a CPU
      // profile of the page up to its first frame (FILE-1.cpuprofile for
      // the first way, for Chromium's DevTools).
      const profile = process.env.YT_BENCH_PROFILE;
      if (profile) {
        await cdp.send('Profiler.enable');
        await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
        await cdp.send('Profiler.start');
      }
      await page.goto(base + 'index.html?' + query);
      await waitFor(page, () => window.yumtownFirstFrame !== undefined, 120e3);
      const first = await look(page, () => window.yumtownFirstFrame);
      // Where the time went: when each file was in, and the page's marks.
      const steps = await look(page, () => [...performance.getEntriesByType('resource').map((r) => [r.name.replace(/^.*\//, '').replace(/\?.*/, '') + ' in', r.responseEnd]),
        ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('yumtown: ')).map((m) => [m.name.slice(9), m.startTime])]
        .filter(([, t]) => t <= window.yumtownFirstFrame).sort((a, b) => a[1] - b[1]).map(([n, t]) => `${n} ${Math.round(t)}`).join(', '));
      if (process.env.YT_BENCH_STEPS) console.log('    ' + steps);
      if (profile) {
        const file = `${profile}-${++profiles}.cpuprofile`;
        fs.writeFileSync(file, JSON.stringify((await cdp.send('Profiler.stop')).profile));
        console.log(`  the first visit's profile: ${file}`);
      }
      const before = bytes;
      await sleep(15000);  // the main menu, and its package
      const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
      const wasm = await look(page, () => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
      const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
      console.log(`  ${how}: first frame ${(first / 1000).toFixed(2)} s; downloaded ${mb(before)} by then, ${mb(bytes)} ` +
        `after 15 s more; memory: wasm ${mb(wasm)}, JS heap ${mb(m.JSHeapUsedSize)}`);
      firsts.get(how).push(first / 1000);
      await context.close();
    }
    if (runs > 1)
      for (const [how, t] of firsts) {
        t.sort((a, b) => a - b);
        const median = (t[(t.length - 1) >> 1] + t[t.length >> 1]) / 2;
        console.log(`  ${how}: first frame median ${median.toFixed(2)} s of ${t.length} (${t[0].toFixed(2)} to ${t[t.length - 1].toFixed(2)})`);
      }
  },
};

// Updates and hosts (update.mjs): the test update, the bench hosts.
const updates = updateTests({ browser, root, site, out });
Object.assign(tests, updates.tests);
Object.assign(benches, updates.benches);

// Each test's own limit, in minutes: a test that hangs says so and the others still run.
const limits = { trace: 90, soak: 90 };
let passed = 0, failed = 0;
for (const [name, run] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  if (await runTimed(name, limits[name] || 15, run)) ++passed;
  else ++failed;
  // What a failed test left open does not weigh on the next one.
  for (const p of await browser.pages()) if (p.url() !== 'about:blank') await p.close().catch(() => {});
}
for (const [name, run] of Object.entries(benches)) {
  if (!only.includes(name)) continue;  // only when asked
  console.log(`bench ${name}:`);
  await run();
}
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

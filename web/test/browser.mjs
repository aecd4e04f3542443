// The web build in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. Usage: node browser.mjs SITE NATIVE_YUMTOWN OUTDIR [TEST...]
// Tests: trace (the autoplay's trace byte-identical to the native one),
// touch (a level played with touches), shot (a fixed moment against the
// native headless screenshot), soak (30 minutes of game time, memory flat),
// packages (each sound the game plays is in a package its scene fetches),
// update (update.mjs: offline after an update, from two kinds of host).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { nativeTrace, sameTrace, windowOnly } from './traces.mjs';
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
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  timeout: 180e3,
  protocolTimeout: 30 * 60 * 1000,
  args: [...(asRoot ? ['--no-sandbox'] : []), '--disable-dev-shm-usage', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
});

// A page of the game at QUERY; its trace lines and its other console lines.
async function open(query, { width = 1920, height = 1080, touch = false } = {}) {
  const page = await browser.newPage();
  patient(page);
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch, isLandscape: width > height });
  const trace = [], lines = [];
  page.on('console', (m) => (m.type() === 'log' ? trace : lines).push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html?' + query);
  return { page, trace, lines };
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
  while ((await page.evaluate(() => window.yumtownExit)) === undefined) {
    stalled(`${query}: stuck`);
    await sleep(1000);
  }
  const code = await page.evaluate(() => window.yumtownExit);
  fs.writeFileSync(path.join(out, file), trace.join('\n') + '\n');
  await page.close();
  if (code !== 0) throw new Error(`${query}: the page's run ended with ${code}: ${lines.slice(-5).join(' | ')}`);
  return trace;
}

// Where a target is on the page (yt_where), in CSS pixels; null when absent.
async function where(page, target) {
  const at = await page.evaluate((t) => Module.ccall('yt_where', 'string', ['string'], [t]), target);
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
const gameSeconds = (page, seconds) => page.evaluate((n) => new Promise((done) => {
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
    await page.waitForFunction(() => window.yumtownExit !== undefined, { timeout: 120e3, polling: 200 });
    const png = await page.evaluate(() => { try { return Array.from(Module.FS.readFile('/shot.png')); } catch { return null; } });
    if (!png) throw new Error('the page wrote no screenshot: ' + lines.slice(-3).join(' | '));
    fs.writeFileSync(path.join(out, 'web-menu.png'), Buffer.from(png));
    const d = await page.evaluate(async (a, b) => {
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
      samples.push({ heap: await page.evaluate(() => Module._yt_heap_in_use()), wasm: await page.evaluate(() => Module.HEAP8.length), js: m.JSHeapUsedSize });
      console.log(`  loop ${done} of ${loops} after ${((Date.now() - t0) / 60e3).toFixed(1)} min`);
    };
    while ((await page.evaluate(() => window.yumtownExit)) === undefined) {
      stalled('the soak: no loop ended');
      await sample();
      await sleep(1000);
    }
    await sample();  // the last loop ends the run
    const code = await page.evaluate(() => window.yumtownExit);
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
      await page.waitForFunction(() => window.yumtownExit !== undefined, { timeout: 120e3, polling: 200 });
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
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.active && r.active.state === 'activated';
    }, { timeout: 60e3, polling: 500 });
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

  // The lunchbox played with a finger on a touch screen, from the menu back
  // to the town road; the page neither scrolls nor zooms meanwhile.
  async touch() {
    const { page, trace } = await open('trace&mute', { width: 1280, height: 720, touch: true });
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
    const upright = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    await page.setViewport({ width: 1024, height: 576, hasTouch: true, isMobile: true, isLandscape: true });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1024, { timeout: 60e3, polling: 100 }).catch(() => {});
    await gameSeconds(page, 0.5);
    const turned = await page.evaluate(() => [getComputedStyle(document.getElementById('turn')).display,
      document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const packed = trace.slice(start).filter((l) => /"ev":"contact"/.test(l) && /tiffen/.test(l)).length;
    const scrolled = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
    // The browser's back asks whether to leave; yes leaves the game's picture
    // and a play button, not a black page.
    await page.evaluate(() => history.back());
    await gameSeconds(page, 1.5);
    await tap(page, 'ExitCanvas/ExitPopup/Board/Yes');
    await page.waitForFunction(() => window.yumtownExit !== undefined, { timeout: 60e3 }).catch(() => {});
    await sleep(500);
    const left = await page.evaluate(() => [window.yumtownExit, getComputedStyle(document.getElementById('again')).display]);
    await page.screenshot({ path: path.join(out, 'touch-left.png') });
    await page.close();
    if (!back) throw new Error(`the lunchbox did not lead back to the town road (${packed} contacts with the lunchbox)`);
    if (left.join() !== '0,flex') throw new Error(`back and yes: the game ended with ${left[0]}, its picture shows ${left[1]}`);
    if (upright !== 'flex' || turned.join() !== 'none,1024,576')
      throw new Error(`turning the phone: upright the picture shows ${upright}; on its side ${turned}`);
    if (scrolled.join() !== '0,0,1') throw new Error(`the page moved: scroll ${scrolled[0]},${scrolled[1]}, zoom ${scrolled[2]}`);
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
      await page.waitForFunction(() => window.yumtownFirstFrame !== undefined, { timeout: 120e3, polling: 50 });
      const first = await page.evaluate(() => window.yumtownFirstFrame);
      if (profile) {
        const file = `${profile}-${++profiles}.cpuprofile`;
        fs.writeFileSync(file, JSON.stringify((await cdp.send('Profiler.stop')).profile));
        console.log(`  the first visit's profile: ${file}`);
      }
      const before = bytes;
      await sleep(15000);  // the main menu, and its package
      const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
      const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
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
  const t0 = Date.now(), minutes = limits[name] || 15;
  let timer;
  try {
    await Promise.race([run(), new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`not done after ${minutes} minutes`)), minutes * 60e3);
    })]);
    ++passed;
    console.log(`ok ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s): ${e.message}`);
  } finally {
    clearTimeout(timer);
    // What a failed test left open does not weigh on the next one.
    for (const p of await browser.pages()) if (p.url() !== 'about:blank') await p.close().catch(() => {});
  }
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

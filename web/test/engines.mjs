// The web build in the browser engines beyond Chromium, each drawing with
// WebGL2 on a screen of its own (Xvfb), as on a desktop or a tablet:
// Firefox ESR, driven by puppeteer-core over WebDriver BiDi, and WebKitGTK
// (the engine of every iPad and iPhone browser) in its MiniBrowser, driven
// by WebKitWebDriver with plain WebDriver calls.
// Usage: node engines.mjs SITE NATIVE_YUMTOWN OUTDIR [TEST or ENGINE...]
// Tests: firefox-trace, webkit-trace (the seed-4 autoplay, drawn, its trace
// the native one), firefox-nowebgl2-trace (the same drawn in software, as
// where the browser offers no WebGL2); firefox-lunchbox, webkit-lunchbox
// (the lunchbox played with a mouse, from the menu to its level-up menu
// and back to the town road); webkit-update (update.mjs: offline after an
// update, every level starts). An ENGINE (firefox, webkit) runs its tests.
// Neither driver gives real touches: Firefox refuses them
// (NS_ERROR_ILLEGAL_VALUE), WebKitGTK turns them into mouse events.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { nativeTrace, runTimed, sameTrace, sceneOf, sleep, stallWatch, windowOnly } from './traces.mjs';
import { buildVersions, offlineAfterUpdate } from './update.mjs';

const [site, native, out, ...only] = process.argv.slice(2);
const root = process.env.YT_ROOT || path.resolve(site, '../..');  // the checkout (the site is in build-web/site)
fs.mkdirSync(out, { recursive: true });

// A screen of our own: Xvfb picks a free display itself (-displayfd), so
// that runs beside ours never take the same one.
async function virtualScreen() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let said = '';
    x.stdio[3].on('data', (d) => { said += d; if (said.includes('\n')) resolve(':' + said.trim()); });
    x.on('error', reject);
    x.on('exit', (code) => reject(new Error(`Xvfb ended with ${code} before it had a display`)));
    setTimeout(() => reject(new Error('Xvfb gave no display in 60 s')), 60e3);
  });
  return { display, close: () => x.kill() };
}

// WebDriver reads no console: a copy of the site whose page keeps each
// console line in a list the test takes from (hard links: no copy of the content).
function siteWithConsole(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  if (spawnSync('cp', ['-al', site, dir]).status !== 0) fs.cpSync(site, dir, { recursive: true });
  const page = path.join(dir, 'index.html');
  const html = fs.readFileSync(page, 'utf8');
  for (const f of [page, page + '.br', page + '.gz']) fs.rmSync(f, { force: true });
  const keep = `<script>
window.yumtownConsole = [];
for (const type of ['log', 'info', 'warn', 'error']) {
  const write = console[type];
  console[type] = function (...a) { yumtownConsole.push([type, a.join(' ')]); return write.apply(this, a); };
}
addEventListener('error', (e) => yumtownConsole.push(['pageerror', String(e.message)]));
addEventListener('unhandledrejection', (e) => yumtownConsole.push(['pageerror', String(e.reason)]));
</script>`;
  if (!html.includes('<head>')) throw new Error('index.html has no <head> to put the console script in');
  fs.writeFileSync(page, html.replace('<head>', '<head>\n' + keep));
  return dir;
}

// A free port on this machine, for a program that cannot be told port 0.
const freePort = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.on('error', reject);
  s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
});

// Each engine opens tabs of one shape: the page's trace lines (console.log)
// and its other lines, poll() to take in new lines and read the game's exit
// code, run(fn, ...args) to evaluate in the page (awaiting a promise),
// mouse(x, y, button) to move the mouse there and press ('down'), release
// ('up') or neither, shot(file), close().

async function firefox(screen, base, prefs = {}) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false,  // a window, as on a desktop: headless and without a display Firefox has no WebGL2
    env: { ...process.env, DISPLAY: screen.display },
    timeout: 180e3,
    protocolTimeout: 30 * 60e3,
    extraPrefsFirefox: prefs,
  });
  return {
    async open(query, width, height) {
      const page = await browser.newPage();
      page.setDefaultTimeout(180e3);
      page.setDefaultNavigationTimeout(180e3);
      await page.setViewport({ width, height });
      const tab = { trace: [], lines: [] };
      page.on('console', (m) => (m.type() === 'log' ? tab.trace : tab.lines).push((m.type() === 'error' ? 'error: ' : '') + m.text()));
      page.on('pageerror', (e) => tab.lines.push('page error: ' + e.message));
      await page.goto(base + 'index.html?' + query);
      return Object.assign(tab, {
        poll: () => page.evaluate(() => window.yumtownExit),
        run: (fn, ...args) => page.evaluate(fn, ...args),
        async mouse(x, y, button) {
          await page.mouse.move(x, y);
          if (button) await page.mouse[button]();
        },
        shot: (file) => page.screenshot({ path: file }),
        close: () => page.close(),
      });
    },
    close: () => browser.close(),
  };
}

async function webkit(screen, base) {
  let driver, at, said = '';
  const call = async (method, where, body) => {
    const r = await fetch(at + where, { method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body) });
    const answer = await r.json();
    if (!r.ok || (answer.value && answer.value.error))
      throw new Error(`WebDriver ${method} ${where}: ${answer.value ? answer.value.error + ': ' + answer.value.message : r.status}`);
    return answer.value;
  };
  // The port asked of the OS may be taken again before the driver has it:
  // then the driver ends at once, and another port is tried. Only a driver
  // still running counts, or another program's server could answer.
  for (let attempt = 1; !driver; ++attempt) {
    const port = await freePort();
    const d = spawn(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
      { env: { ...process.env, DISPLAY: screen.display }, stdio: ['ignore', 'ignore', 'pipe'] });
    d.stderr.on('data', (x) => { said = (said + x).slice(-2000); });
    at = `http://127.0.0.1:${port}`;
    for (let t0 = Date.now(); d.exitCode === null && Date.now() - t0 < 60e3; await sleep(200)) {
      if (!(await call('GET', '/status').then((st) => st.ready !== false, () => false))) continue;
      await sleep(300);
      if (d.exitCode === null) driver = d;
      break;
    }
    if (!driver) {
      d.kill();
      if (attempt === 3) throw new Error('WebKitWebDriver did not start: ' + said);
    }
  }
  // A window of a fresh MiniBrowser, its viewport WIDTHxHEIGHT: goto(url),
  // run(fn, ...args), eval(expression) (a promise's value), mouse, shot, close.
  async function session(width, height) {
    const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
      binary: process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', args: ['--automation'] } } } });
    const s = (where) => `/session/${sessionId}${where}`;
    const script = async (body, args) => {
      const r = await call('POST', s('/execute/async'), { args, script: `const done = arguments[arguments.length - 1];
        const args = Array.from(arguments).slice(0, -1);
        Promise.resolve().then(() => ${body}).then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));` });
      if (r.error) throw new Error('in the page: ' + r.error);
      return r.value;
    };
    const tab = {
      goto: (url) => call('POST', s('/url'), { url }),
      run: (fn, ...args) => script(`(${fn}).apply(null, args)`, args),
      eval: (expression) => script('(0, eval)(args[0])', [expression]),
      async mouse(x, y, button) {
        const actions = [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }];
        if (button) actions.push({ type: button === 'down' ? 'pointerDown' : 'pointerUp', button: 0 });
        await call('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
      },
      async shot(file) { fs.writeFileSync(file, Buffer.from(await call('GET', s('/screenshot')), 'base64')); },
      close: () => call('DELETE', s('')),
    };
    try {
      await call('POST', s('/timeouts'), { script: 30 * 60e3 });
      // The window as large as the viewport asked for, its own bars aside.
      await call('POST', s('/window/rect'), { width, height });
      await tab.goto('about:blank');
      const [w, h] = await tab.run(() => [innerWidth, innerHeight]);
      await call('POST', s('/window/rect'), { width: 2 * width - w, height: 2 * height - h });
    } catch (e) {
      await tab.close().catch(() => {});
      throw e;
    }
    return tab;
  }
  return {
    session,
    async open(query, width, height) {
      const tab = Object.assign(await session(width, height), { trace: [], lines: [] });
      try {
        await tab.goto(base + 'index.html?' + query);
      } catch (e) {
        await tab.close().catch(() => {});
        throw e;
      }
      tab.poll = async () => {
        const [code, lines] = await tab.run(() => [window.yumtownExit, window.yumtownConsole.splice(0)]);
        for (const [type, text] of lines)
          if (type === 'log') tab.trace.push(text);
          else tab.lines.push((type === 'pageerror' ? 'page error: ' : type === 'error' ? 'error: ' : '') + text);
        return code === null ? undefined : code;
      };
      return tab;
    },
    async close() { driver.kill(); },
  };
}

// What the canvas draws with: the game asks for WebGL2 and falls back to
// drawing in software (a 2d canvas).
const drawingOf = () => {
  if (window.yumtownFirstFrame === undefined) return null;
  const c = document.getElementById('canvas');
  return ['webgl2', 'webgl', '2d'].find((kind) => c.getContext(kind)) || 'nothing';
};
// A test run takes a fixed game step each browser frame: waiting for the
// game means waiting for frames, however slowly a loaded machine draws them.
const gameSeconds = (tab, seconds) => tab.run((n) => new Promise((done) => {
  const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), Math.round(seconds * 60));
// Where a target is on the page (yt_where), in CSS pixels; null when absent.
async function where(tab, target) {
  const at = await tab.run((t) => Module.ccall('yt_where', 'string', ['string'], [t]), target);
  if (!at) return null;
  const [x, y] = at.split(',').map(Number);
  return { x, y };
}
async function sceneStarts(tab, name, seconds = 180) {
  const t0 = Date.now();
  while (!tab.trace.some((l) => sceneOf(l) === name)) {
    if (Date.now() - t0 > seconds * 1000) throw new Error(`the scene ${name} did not start in ${seconds} s`);
    await tab.poll();
    await sleep(100);
  }
}
async function click(tab, target) {
  const p = await where(tab, target);
  if (!p) throw new Error(`nothing to click at ${target}`);
  await tab.mouse(p.x, p.y, 'down');
  await gameSeconds(tab, 0.1);
  await tab.mouse(p.x, p.y, 'up');
}
async function drag(tab, from, to) {
  const a = await where(tab, from), b = await where(tab, to);
  if (!a || !b) throw new Error(`cannot drag ${from} to ${to}`);
  await tab.mouse(a.x, a.y, 'down');
  for (let i = 1; i <= 20; ++i) {
    await tab.mouse(a.x + ((b.x - a.x) * i) / 20, a.y + ((b.y - a.y) * i) / 20);
    await gameSeconds(tab, 0.03);
  }
  await tab.mouse(b.x, b.y, 'up');
}

// The tests, each in each engine.
const kinds = {
  // The whole seed-4 autoplay drawn in the canvas: each trace line as the
  // native game writes it, but for the window's own log lines.
  async trace(engine, name) {
    const seed = 4;
    const want = nativeTrace(native, out, seed).filter((l) => !windowOnly(l));
    const tab = await engine.open(`autoplay&seed=${seed}&mute&trace&speed=16`, 960, 540);
    const stalled = stallWatch(() => tab.trace.length, 5);
    let code, drawing;
    try {
      while ((code = await tab.poll()) === undefined) {
        stalled(`${name}: the autoplay is stuck`);
        drawing ??= await tab.run(drawingOf);
        await sleep(1000);
      }
    } finally {
      fs.writeFileSync(path.join(out, `web-${name}-${seed}.jsonl`), tab.trace.join('\n') + '\n');
      fs.writeFileSync(path.join(out, `web-${name}-${seed}.log`), tab.lines.join('\n') + '\n');
      await tab.close();
    }
    if (code !== 0) throw new Error(`the page's run ended with ${code}: ${tab.lines.slice(-5).join(' | ')}`);
    sameTrace(want, tab.trace.filter((l) => !windowOnly(l)), `${name}, seed ${seed}`);
    if (drawing !== engine.drawing) throw new Error(`the game drew with ${drawing}, not ${engine.drawing}`);
    console.log(`  seed ${seed}, drawn with ${drawing}: ${tab.trace.length} trace lines, the same as native`);
  },

  // The lunchbox played with the mouse: from the menu into the level, each
  // item into the lunchbox, its level-up menu, and home to the town road
  // through the ad and the promotion.
  async lunchbox(engine, name) {
    const tab = await engine.open('trace&mute', 1280, 720);
    try {
      await sceneStarts(tab, 'MainScene');
      await gameSeconds(tab, 3);
      await click(tab, 'Canvas/Play');
      await sceneStarts(tab, 'Selection');
      await gameSeconds(tab, 1.5);
      await click(tab, 'Canvas/Lunchbox');
      await sceneStarts(tab, 'Lunchbox');
      await gameSeconds(tab, 3);
      for (const item of ['Level/item1', 'Level/item2', 'Level/item3']) {
        await drag(tab, item, 'tag:tiffen');
        await gameSeconds(tab, 1.8);
      }
      // The menu comes a few seconds after the last item, and grows in.
      const start = tab.trace.findIndex((l) => sceneOf(l) === 'Lunchbox');
      const menu = () => tab.trace.slice(start).some((l) => /"ev":"active","object":"Canvas\/LevelUpMenu","value":true/.test(l));
      for (let i = 0; i < 20 && !menu(); ++i) {
        await gameSeconds(tab, 0.5);
        await tab.poll();
      }
      const packed = tab.trace.slice(start).filter((l) => /"ev":"contact"/.test(l) && /tiffen/.test(l)).length;
      if (!menu()) throw new Error(`no level-up menu after the three items (${packed} contacts with the lunchbox)`);
      await gameSeconds(tab, 1.5);
      await tab.shot(path.join(out, `${name}-levelup.png`));
      await click(tab, 'Canvas/LevelUpMenu/LevelUpImage/Home');
      const backHome = () => tab.trace.slice(start).some((l) => sceneOf(l) === 'Selection');
      for (let i = 0; i < 20 && !backHome(); ++i) {
        await gameSeconds(tab, 1.5);
        await tab.poll();
        for (const close of ['AdOverlay/Interstitial/Close', 'Canvas/Loader/PromoPanel/Close'])
          if (!backHome() && (await where(tab, close))) await click(tab, close);
      }
      await tab.poll();
      if (!backHome()) throw new Error('home from the level-up menu did not lead back to the town road');
      const errors = tab.lines.filter((l) => /^(page )?error: /.test(l));
      if (errors.length) throw new Error('the page failed: ' + errors.join(' | '));
      console.log(`  ${packed} items into the lunchbox by mouse, its level-up menu, home to the town road`);
    } finally {
      fs.writeFileSync(path.join(out, `web-${name}.jsonl`), tab.trace.join('\n') + '\n');
      fs.writeFileSync(path.join(out, `web-${name}.log`), tab.lines.join('\n') + '\n');
      await tab.close();
    }
  },
  // Version 1 visited, then only the menu of version 2, then no server:
  // every level starts, in version 2, from web/serve.mjs and from a plain
  // static host (update.mjs, as in Chromium).
  async update(engine) {
    const work = path.join(out, 'update-webkit');
    const versions = buildVersions(root, path.dirname(site), work);
    const levels = JSON.parse(fs.readFileSync(path.join(root, 'content/game.json'), 'utf8')).levels;
    for (const host of ['serve', 'plain']) {
      await offlineAfterUpdate({ versions, levels, host, work, openPage: () => engine.session(960, 540) });
      console.log(`  ${host === 'serve' ? 'web/serve.mjs' : 'http.server'}: offline after an update, ${levels.length} levels start in version 2`);
    }
  },
};

// Each engine with what its canvas draws with. Firefox without WebGL2 is a
// device whose GPU the browser trusts with WebGL1 at most: the game draws
// in software there.
const engines = {
  firefox: async (base) => Object.assign(await firefox(screen, base), { drawing: 'webgl2' }),
  'firefox-nowebgl2': async (base) => Object.assign(await firefox(screen, base, { 'webgl.enable-webgl2': false }), { drawing: '2d' }),
  webkit: async (base) => Object.assign(await webkit(screen, base), { drawing: 'webgl2' }),
};
const tests = [['firefox', 'trace'], ['firefox', 'lunchbox'], ['firefox-nowebgl2', 'trace'], ['webkit', 'trace'], ['webkit', 'lunchbox'], ['webkit', 'update']]
  .map(([engine, kind]) => [`${engine}-${kind}`, engine, kind])
  .filter(([name, engine]) => !only.length || only.includes(name) || only.includes(engine.replace(/-.*/, '')));
if (!tests.length) process.exit(0);

const screen = await virtualScreen();
const server = await serve(site);
const plain = `http://127.0.0.1:${server.address().port}/`;
const withConsole = await serve(siteWithConsole(path.join(out, 'site-console')));
const hooked = `http://127.0.0.1:${withConsole.address().port}/`;
const started = new Map();  // engine -> its browser or driver, started when first needed
const limits = { trace: 45 };  // minutes
let passed = 0, failed = 0;
for (const [i, [name, engineName, kind]] of tests.entries()) {
  const ok = await runTimed(name, limits[kind] || 15, async () => {
    if (!started.has(engineName)) started.set(engineName, engines[engineName](engineName === 'webkit' ? hooked : plain));
    await kinds[kind](await started.get(engineName), name);
  });
  if (ok) ++passed;
  else ++failed;
  // An engine's browser goes once its last test is done.
  if (!tests.slice(i + 1).some(([, e]) => e === engineName)) await started.get(engineName)?.then((e) => e.close(), () => {});
}
server.close();
withConsole.close();
screen.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

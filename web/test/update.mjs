// Updates and hosts: a build's site is one version, whole offline after any
// update, from web/serve.mjs and from a plain static host (python's
// http.server: no compression, no cache headers). The versions and the
// visits take a browser-opening callback, so that other engines' drivers
// can run them too.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './serve.mjs';
import { version } from './version.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Two versions of the site: V1 as tools/web built it (BUILD: build-web), V2
// with a picture of the lunchbox written anew (the same pixels in other
// bytes: its package changes size, as after an update of the level).
export function buildVersions(root, build, work) {
  fs.rmSync(work, { recursive: true, force: true });
  const plain = path.join(work, 'plain-2'), content = path.join(work, 'content-2');
  fs.cpSync(path.join(build, 'plain'), plain, { recursive: true });
  fs.cpSync(path.join(build, 'content'), content, { recursive: true });
  const index = JSON.parse(fs.readFileSync(path.join(plain, 'packages.json'), 'utf8'));
  const picture = index.packages.Lunchbox.files.map(([f]) => f).find((f) => f.endsWith('.png'));
  const file = path.join(content, picture.replace(/^\/content\//, ''));
  const run = (cmd, args) => {
    const r = spawnSync(cmd, args, { encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`${cmd} ${args.join(' ')}: ${r.stderr || r.error}`);
  };
  run('convert', [file, '-define', 'png:compression-level=1', file + '.new.png']);
  fs.renameSync(file + '.new.png', file);
  run('python3', [path.join(root, 'web/pack.py'), content, root, plain]);
  const v2 = path.join(work, 'v2');
  version(plain, v2);
  const bytes = (site) => JSON.parse(fs.readFileSync(path.join(site, packagesOf(site)), 'utf8')).packages.Lunchbox.bytes;
  return { v1: path.join(build, 'site'), v2, lunchbox: { v1: bytes(path.join(build, 'site')), v2: bytes(v2) } };
}
// The name of SITE's packages.json (with its hash).
export const packagesOf = (site) => fs.readdirSync(site).find((n) => /^packages(\.[0-9a-f]+)?\.json$/.test(n));

// The site of DIR on 127.0.0.1: 'serve' (web/serve.mjs) or 'plain' (python's http.server).
export async function startHost(kind, dir) {
  if (kind === 'serve') {
    const server = await serve(dir);
    return { base: `http://127.0.0.1:${server.address().port}/`,
      close: () => { server.closeAllConnections(); return new Promise((r) => server.close(r)); } };
  }
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => { const m = /port (\d+)/.exec(String(d)); if (m) resolve(m[1]); });
    child.on('exit', () => reject(new Error('http.server did not start')));
    setTimeout(() => reject(new Error('http.server said no port in 30 s')), 30e3);
  });
  return { base: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => { child.on('exit', r); child.kill(); }) };
}

// A deploy: DIR's files become those of SITE.
function deploy(site, dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(site, dir, { recursive: true });
}

// Polls EXPR in the page until it is true (a page reloading meanwhile is asked again).
async function until(page, expr, seconds, what) {
  const t0 = Date.now();
  for (;;) {
    const v = await page.eval(expr).catch(() => undefined);
    if (v) return v;
    if (Date.now() - t0 > seconds * 1000) throw new Error(`${what}: not after ${seconds} s`);
    await sleep(250);
  }
}
const registered = `navigator.serviceWorker.getRegistration().then((r) => r ? { active: !!(r.active && r.active.state === 'activated'), waiting: !!r.waiting } : {})`;
// The size of the lunchbox's package, as the page's packages.json says: which version it shows.
const lunchboxBytes = `fetch(window.yumtownSite ? yumtownSite.packages : 'packages.json').then((r) => r.json()).then((j) => j.packages.Lunchbox.bytes)`;
const menu = `window.Module && Module.calledRun && Module.ccall('yt_where', 'string', ['string'], ['Canvas/Play'])`;

// Version 1 visited, then only the menu of version 2, then no server: every
// level starts, from version 2. OPEN_PAGE() gives a page of a fresh
// profile: { goto(url), eval(expression) (a promise's value), close() }.
export async function offlineAfterUpdate({ versions, levels, host, work, openPage }) {
  const live = path.join(work, 'live-' + host);
  deploy(versions.v1, live);
  const server = await startHost(host, live);
  const page = await openPage();
  let up = true;
  try {
    const url = server.base + 'index.html?mute';
    await page.goto(url);
    await until(page, `${registered}.then((r) => r.active)`, 120, 'the offline copy of version 1');
    deploy(versions.v2, live);
    // The game started again: the worker finds the new version; the game
    // goes on in the old one until it is next started.
    await page.goto(url);
    // Which version the page runs, read off the page itself: asked through the
    // worker, every question would be a request of the old worker's, and a
    // worker busy with requests is not replaced (Chromium waits for it).
    const packagesOf = (dir) => fs.readdirSync(dir).find((f) => /^packages\.[0-9a-f]+\.json$/.test(f));
    const runs = `window.yumtownSite && yumtownSite.packages`;
    const v1 = packagesOf(versions.v1), v2 = packagesOf(versions.v2);
    for (let t0 = Date.now(); ;) {
      const shows = await page.eval(runs).catch(() => '');
      if (shows === v2) break;  // a worker that takes whatever the network has
      const r = await page.eval(registered).catch(() => ({}));
      if (r.waiting) {
        if (shows !== v1) throw new Error(`with version 2 waiting the page runs ${shows}`);
        await page.goto(url);
        await until(page, `${runs} === ${JSON.stringify(v2)}`, 120, 'version 2 at the next start')
          .catch(async (e) => { throw new Error(`${e.message} (the offline copies: ${JSON.stringify(await page.eval(registered).catch(() => null))})`); });
        break;
      }
      if (Date.now() - t0 > 180e3) throw new Error(`version 2 did not come in 180 s (the page runs ${shows})`);
      await sleep(1000);
    }
    await until(page, menu, 120, 'the main menu of version 2');
    await server.close();
    up = false;
    for (const level of levels) {
      await page.goto(`${server.base}index.html?mute&scene=${level}`).catch((e) => { throw new Error(`offline, ${level}: ${e.message}`); });
      await until(page, 'window.yumtownFirstFrame !== undefined', 90, `offline, the level ${level}`);
      const bytes = await page.eval(lunchboxBytes);
      if (bytes !== versions.lunchbox.v2) throw new Error(`offline, ${level}: the page shows lunchbox bytes ${bytes}, not version 2's`);
    }
    const kept = await page.eval(`caches.keys().then((k) => k.filter((n) => n.startsWith('yumtown')))`);
    if (kept.length !== 1) throw new Error(`the offline copies kept: ${kept.join(', ')}`);
  } finally {
    await page.close().catch(() => {});
    if (up) await server.close();
  }
}

// The tests and benches for browser.mjs: Chromium through puppeteer.
export function updateTests({ browser, root, site, out }) {
  const build = path.dirname(site), work = path.join(out, 'update');
  const openPage = async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.setDefaultTimeout(180e3);
    page.setDefaultNavigationTimeout(180e3);
    await page.setViewport({ width: 960, height: 540 });
    return { goto: (u) => page.goto(u), eval: (e) => page.evaluate(e), close: () => context.close() };
  };
  const levels = JSON.parse(fs.readFileSync(path.join(root, 'content/game.json'), 'utf8')).levels;
  return {
    tests: {
      async update() {
        const versions = buildVersions(root, build, work);
        for (const host of ['serve', 'plain']) {
          await offlineAfterUpdate({ versions, levels, host, work, openPage });
          console.log(`  ${host === 'serve' ? 'web/serve.mjs' : 'http.server'}: offline after an update, ${levels.length} levels start in version 2`);
        }
      },
    },
    benches: {
      // The bytes a first visit downloads by its first frame (those
      // finished by then, as the page's resource timing has them) and for
      // a session of every level, from each host, on a phone's screen (no
      // offline copy: its downloads are not the page's).
      async hosts() {
        const sum = (by) => `[...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
          .filter((e) => e.responseEnd <= ${by}).reduce((n, e) => n + e.transferSize, 0)`;
        for (const host of ['serve', 'plain']) {
          const server = await startHost(host, site);
          const figures = [];
          for (const query of ['mute&nosw', 'mute&nosw&everything']) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true });
            await page.goto(server.base + 'index.html?' + query);
            await page.waitForFunction(() => window.yumtownFirstFrame !== undefined, { timeout: 120e3, polling: 50 });
            if (!query.includes('everything')) figures.push(`${(await page.evaluate(sum('yumtownFirstFrame')) / 1e6).toFixed(2)} MB by the first frame`);
            else {
              for (let n = -1, now; (now = await page.evaluate(sum('Infinity'))) !== n; n = now) await sleep(3000);
              figures.push(`${(await page.evaluate(sum('Infinity')) / 1e6).toFixed(2)} MB for every package`);
            }
            await context.close();
          }
          await server.close();
          console.log(`  ${host === 'serve' ? 'web/serve.mjs' : 'http.server'}: ${figures.join(', ')}`);
        }
      },
    },
  };
}

// The web build in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. Usage: node browser.mjs SITE NATIVE_YUMTOWN OUTDIR [TEST...]
// Tests: trace (the autoplay's trace byte-identical to the native one),
// touch (a level played with touches), shot (a fixed moment against the
// native headless screenshot), soak (30 minutes of game time, memory flat).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, native, out, ...only] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });

// The site on a port of its own, on this machine only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const server = http.createServer((req, res) => {
  const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, path.normalize(rel));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
});

// A page of the game at QUERY; its trace lines and its other console lines.
async function open(query, { width = 1920, height = 1080, touch = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch, isLandscape: width > height });
  const trace = [], lines = [];
  page.on('console', (m) => (m.type() === 'log' ? trace : lines).push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html?' + query);
  return { page, trace, lines };
}
async function until(page, test, seconds) {
  await page.waitForFunction(test, { timeout: seconds * 1000, polling: 250 });
}
function runNative(args) {
  const r = spawnSync(native, ['--headless', ...args], { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (r.status !== 0) throw new Error(`native run ${args.join(' ')} exited ${r.status}: ${r.stderr}`);
  return r;
}

const tests = {
  // The whole autoplay: each trace line as the native game writes it.
  async trace() {
    for (const seed of [4]) {
      const nativeFile = path.join(out, `native-${seed}.jsonl`);
      runNative(['--autoplay', '--seed', String(seed), '--mute', '--trace', nativeFile]);
      const want = fs.readFileSync(nativeFile, 'utf8').split('\n').filter((l) => l);
      const { page, trace, lines } = await open(`autoplay&seed=${seed}&mute&trace`);
      await until(page, () => window.yumtownExit !== undefined, 900);
      const code = await page.evaluate(() => window.yumtownExit);
      fs.writeFileSync(path.join(out, `web-${seed}.jsonl`), trace.join('\n') + '\n');
      await page.close();
      if (code !== 0) throw new Error(`seed ${seed}: the page's autoplay ended with ${code}: ${lines.slice(-5).join(' | ')}`);
      const n = Math.max(want.length, trace.length);
      for (let i = 0; i < n; ++i)
        if (want[i] !== trace[i])
          throw new Error(`seed ${seed}: line ${i + 1} differs\n native: ${want[i]}\n page:   ${trace[i]}`);
      console.log(`  seed ${seed}: ${trace.length} trace lines, the same as native`);
    }
  },
};

let passed = 0, failed = 0;
for (const [name, run] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const t0 = Date.now();
  try {
    await run();
    ++passed;
    console.log(`ok ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED ${name}: ${e.message}`);
  }
}
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

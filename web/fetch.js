// The game's files, asked for as soon as the page is read: web/version.mjs
// writes this script into index.html itself, so that these fetches start
// as a preload would, before page.js is even there. page.js takes them from
// window.yumtownFetch.
'use strict';
(function () {
  // The site's files, as tools/web names them: each with its content's hash
  // in its name (web/version.mjs rewrites these names).
  const site = { packages: 'packages.json', script: 'yumtown.js', wasm: 'yumtown.wasm', base: 'content-base.data',
    unbrotli: 'unbrotli.wasm', unbrotliScript: 'unbrotli.js' };
  window.yumtownSite = site;

  // A new version that the offline copy has whole takes over when the game
  // starts, never under a game going on: this page, just started, gives way to it.
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller)
    navigator.serviceWorker.getRegistration().then((reg) => {
      const next = reg && reg.waiting;
      if (!next) return;
      let once = false;
      const again = () => { if (!once) { once = true; location.reload(); } };
      navigator.serviceWorker.addEventListener('controllerchange', again);
      next.addEventListener('statechange', () => { if (next.state === 'activated') again(); });
      // Asked again while it still waits: a worker woken from idle may miss the first word.
      const ask = (n) => {
        if (once || reg.waiting !== next) return;
        next.postMessage('take over');
        if (n > 0) setTimeout(() => ask(n - 1), 2000);
      };
      ask(30);
    }).catch(() => {});

  // A file of the site, as small as the host sends it. The offline copy and
  // a host that compresses for the browser send the file itself; a plain
  // static host sends what it has as it is, so then the compressed copy
  // tools/web made beside the file is asked for and unpacked here: brotli,
  // by the browser or by our decoder (unbrotli.js), else gzip.
  const unpacks = (f) => { try { new DecompressionStream(f); return true; } catch { return false; } };
  const canUnpack = typeof DecompressionStream !== 'undefined';
  const nativeBrotli = canUnpack && unpacks('brotli');
  let unbrotli = nativeBrotli ? Promise.resolve(() => new DecompressionStream('brotli')) : null;
  // packages.json, asked for by its own name, says whether the host
  // compresses what it sends (brotli where the browser takes it): then the
  // rest comes so too, unpacked by the browser as it arrives.
  const packagesIn = fetch(site.packages);
  const hostPacks = packagesIn.then((r) => Boolean(r.headers.get('Content-Encoding')), () => false);
  async function packedAs() {
    if (!canUnpack || (navigator.serviceWorker && navigator.serviceWorker.controller)) return '';
    if (!nativeBrotli) {
      if (await hostPacks) return '';
      if (!unbrotli && self.WebAssembly) unbrotli = ownBrotli();
    }
    return unbrotli ? '.br' : '.gz';
  }
  // Our brotli decoder: its script and its wasm (gzip: the browser unpacks that).
  function ownBrotli() {
    const wasm = fetch(site.unbrotli + '.gz').then((r) => {
      if (!r.ok) throw new Error(site.unbrotli + '.gz: status ' + r.status);
      return new Response(r.headers.get('Content-Encoding') ? r.body : r.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    });
    return new Promise((done, fail) => {
      const s = document.createElement('script');
      s.src = site.unbrotliScript;
      s.onload = () => done(self.yumtownUnbrotli(wasm));
      s.onerror = () => fail(new Error(site.unbrotliScript + ' did not load'));
      document.head.appendChild(s);
    });
  }
  async function fetchFile(name) {
    let as = await packedAs(), r = await fetch(name + as);
    if (as && r.status === 404) { as = ''; r = await fetch(name); }  // a host given the files alone
    if (!r.ok) throw new Error(name + ': status ' + r.status);
    // A host that says how its answer is coded has had the browser unpack it.
    if (!as || r.headers.get('Content-Encoding')) return r;
    const type = name.endsWith('.wasm') ? 'application/wasm' : r.headers.get('Content-Type') || 'application/octet-stream';
    const unpack = as === '.br' ? (await unbrotli)() : new DecompressionStream('gzip');
    return new Response(r.body.pipeThrough(unpack), { headers: { 'Content-Type': type } });
  }
  // The game's script by its name, or unpacked here into a script of the page's own.
  async function gameScript() {
    if (!(await packedAs())) return site.script;
    return fetchFile(site.script).then((r) => r.blob()).then((b) => URL.createObjectURL(new Blob([b], { type: 'text/javascript' })));
  }
  // What the first frame needs; page.js takes each once (a package asked
  // for again is fetched anew).
  const early = new Map([[site.wasm, fetchFile(site.wasm)], [site.packages, packagesIn.then((r) => {
    if (!r.ok) throw new Error(site.packages + ': status ' + r.status);
    return r;
  })],
    [site.base, fetchFile(site.base)], [site.script, gameScript()]]);
  for (const p of early.values()) p.catch(() => {});  // said where page.js takes it
  window.yumtownFetch = { site, fetchFile, early };
})();

// The page around the game: the runner's options from the address, the
// trace as console lines, the canvas filling the viewport, the back key,
// sound and full screen on the first tap, links in a new tab, and what
// follows leaving the game.
'use strict';
(function () {
  // index.html?autoplay&seed=4&mute&trace: each key an option of the runner.
  // Only these: an address must not choose files or hosts for the game.
  const flags = ['autoplay', 'mute', 'headless', 'verbose'];
  const pageOnly = ['speed', 'everything', 'shot', 'feed', 'nosw'];  // the page's own, below
  const valued = { seed: /^\d{1,10}$/, fps: /^\d{1,4}$/, seconds: /^[\d.]{1,12}$/, chaos: /^[\d.]{1,12}$/,
    loops: /^\d{1,6}$/, scene: /^[A-Za-z0-9_]{1,64}$/, ads: /^[a-z]{1,16}$/, screen: /^\d{2,5}x\d{2,5}$/ };
  const params = new URLSearchParams(location.search);
  const args = [];
  let trace = false;
  for (const [k, v] of params) {
    if (k === 'trace') trace = true;
    else if (flags.includes(k)) args.push('--' + k);
    else if (pageOnly.includes(k)) continue;
    else if (valued[k] && valued[k].test(v)) args.push('--' + k, v);
    else console.warn('yumtown: the address option "' + k + '" is not one the page takes; ignored');
  }
  if (trace) args.push('--trace', '/dev/trace');
  // The local feed server (tools/feed-server) by its port: no other host comes from an address.
  if (/^\d{2,5}$/.test(params.get('feed') || '')) args.push('--feed-host', 'http://127.0.0.1:' + params.get('feed'));
  // A picture of the frame at that game time, for the tests (read back from /shot.png).
  if (/^[\d.]{1,12}$/.test(params.get('shot') || '')) args.push('--screenshot', params.get('shot') + ':/shot.png');
  // Test runs: game frames a browser frame (fixed steps only).
  const speed = Math.min(64, Math.max(1, parseInt(params.get('speed') || '1', 10) || 1));
  const testRun = params.has('autoplay') || trace || params.has('shot');

  const canvas = document.getElementById('canvas');
  // The first frame's size is the viewport's; SDL follows the canvas's CSS size after.
  if (!params.has('headless')) args.push('--window', Math.max(320, innerWidth) + 'x' + Math.max(180, innerHeight));

  // One console message a trace line, unchanged; the game's own lines as info.
  let line = [];
  const traceOut = (c) => {
    if (c === null) return;
    if (c === 10) { console.log(new TextDecoder().decode(new Uint8Array(line))); line = []; }
    else line.push(c & 255);
  };

  window.Module = {
    canvas,
    arguments: args,
    framesPerCallback: speed,
    print: (s) => console.info(s),
    printErr: (s) => console.warn(s),
    preRun: [() => {
      Module.FS.createDevice('/dev', 'trace', null, traceOut);
      // The game starts once the first package (and a test's or a chosen
      // scene's) is in; the rest come as the game goes to them.
      Module.addRunDependency('content');
      haveFiles();
      contentIn.then(() => Module.removeRunDependency('content'), (e) => failed('the content did not load: ' + e));
    }],
    // The engine asks before each change of scene: true when its pictures are here.
    sceneReady(scene) {
      const need = (packages && packages.scenes[scene]) || [];
      let ready = true;
      for (const name of need) if (!loaded.has(name)) { ready = false; load(name); }
      return ready;
    },
    // A link from the game: a web address only, in a new tab that cannot reach back.
    openLink(url) {
      if (!/^https?:\/\//i.test(url)) return false;
      const w = window.open(url, '_blank', 'noopener,noreferrer');
      return w !== null || true;  // noopener hands back null even when it opened
    },
    gameOver(code) {
      console.info('yumtown: over ' + code);
      document.title = 'Yum Town (over ' + code + ')';
      window.yumtownExit = code;
      // Leaving the game in the browser is not closing the tab: the game's
      // picture comes, with a play button that starts it anew.
      document.body.classList.add('over');
    },
  };
  // The game's fetches (platform/web/http.cpp): the native client's rules.
  const fetches = new Map();
  let fetchId = 0, refusal = '';
  const loopback = (host) => host === 'localhost' || /^127\.\d+\.\d+\.\d+$/.test(host) || host === '[::1]';
  Object.assign(Module, {
    fetchAllowed(url) {  // 1 yes, 2 yes as plain http to this machine, 0 no (why in fetchText(-1))
      let u;
      try { u = new URL(url); } catch { refusal = 'not a web address'; return 0; }
      if (!u.hostname) { refusal = 'not a web address'; return 0; }
      if (u.protocol === 'https:') return 1;
      if (u.protocol === 'http:' && loopback(u.hostname)) return 2;
      refusal = u.protocol === 'http:' ? 'plain http is only for this machine (127.0.0.1, ::1, localhost); use https'
        : 'the scheme ' + u.protocol.slice(0, -1) + ' is not fetched; use https';
      return 0;
    },
    fetchStart(url, maxBytes, totalMs, redirects) {
      const id = ++fetchId, f = { state: 0, status: 0, body: null, error: '', abort: new AbortController() };
      fetches.set(id, f);
      const fail = (why) => { if (f.state === 0) { f.state = 2; f.error = why; } f.abort.abort(); };
      const timer = setTimeout(() => fail('the fetch took longer than ' + totalMs / 1000 + ' s'), totalMs);
      fetch(url, { signal: f.abort.signal, redirect: redirects > 0 ? 'follow' : 'error', credentials: 'omit',
        cache: 'no-store', referrerPolicy: 'no-referrer' }).then(async (r) => {
        f.status = r.status;
        if (r.redirected && !/^https:/.test(r.url)) return fail('redirected away from https');
        if (r.status < 200 || r.status > 299) return fail('status ' + r.status);
        const parts = [];
        let n = 0;
        for (const reader = r.body.getReader(); ;) {
          const { done, value } = await reader.read();
          if (done) break;
          n += value.length;
          if (n > maxBytes) return fail('the body is larger than ' + maxBytes + ' bytes');
          parts.push(value);
        }
        const body = new Uint8Array(n);
        let at = 0;
        for (const p of parts) { body.set(p, at); at += p.length; }
        if (f.state === 0) { f.body = body; f.state = 1; }
      }).catch((e) => fail(String(e && e.message || e))).finally(() => clearTimeout(timer));
      return id;
    },
    fetchState: (id) => (fetches.get(id) || { state: 2 }).state,
    fetchStatus: (id) => (fetches.get(id) || {}).status || 0,
    fetchBody: (id) => fetches.get(id).body,
    fetchText: (id) => (id < 0 ? refusal : (fetches.get(id) || { error: 'no such fetch' }).error),
    fetchDrop(id) { const f = fetches.get(id); if (f) { f.abort.abort(); fetches.delete(id); } },
  });

  // The game's files, fetched from the start (fetch.js).
  const { site, fetchFile, early } = window.yumtownFetch;
  Module.instantiateWasm = (imports, ready) => {
    early.get(site.wasm).then((r) => (WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(r, imports)
      : r.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports))))
      .then(({ instance, module }) => ready(instance, module), (e) => failed('the game did not load: ' + e));
    return {};
  };

  // The content, a package a scene (packages.json, written by web/pack.py).
  let packages = null;
  const loaded = new Set(), loading = new Map();
  function load(name) {
    if (!loading.has(name)) {
      const p = packages.packages[name];
      const fetched = early.get(p.file) || fetchFile(p.file);
      early.delete(p.file);
      loading.set(name, fetched.then((r) => r.arrayBuffer()).then(async (buf) => {
        const total = p.files.reduce((n, f) => n + f[1], 0);
        if (buf.byteLength !== total) throw new Error(p.file + ': ' + buf.byteLength + ' bytes, not ' + total);
        await filesReady;
        let at = 0;
        for (const [file, size] of p.files) {
          Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
          Module.FS.writeFile(file, new Uint8Array(buf, at, size));
          at += size;
        }
        loaded.add(name);
      }).catch((e) => {
        console.warn('yumtown: ' + e + '; asked again later');
        setTimeout(() => loading.delete(name), 2000);  // offline: the loading panel stays, and it is tried again
        throw e;
      }));
    }
    return loading.get(name);
  }
  // The start scene's backgrounds come in one package of several, each
  // sized for a screen height (web/pack.py): the smallest that has the
  // pixels this screen draws, or the whole pictures on a taller screen. The
  // others are as if they were not there. Its name, to be fetched first.
  function forThisScreen(index) {
    const sizes = index.screens || [];
    if (!sizes.length) return [];
    const height = Math.max(180, innerHeight) * devicePixelRatio;
    const [, pick] = sizes.find(([h]) => h === 0 || h * 32 >= height * 31) || sizes[sizes.length - 1];
    const others = new Set(sizes.map(([, name]) => name).filter((name) => name !== pick));
    for (const name of others) delete index.packages[name];
    for (const scene of Object.keys(index.scenes))
      index.scenes[scene] = [...new Set(index.scenes[scene].map((name) => (others.has(name) ? pick : name)))];
    return [pick];
  }
  async function startContent() {
    packages = await (await early.get(site.packages)).json();
    const first = ['base', ...forThisScreen(packages)];
    if (testRun || params.has('everything')) first.push(...Object.keys(packages.packages));
    if (params.has('scene')) first.push(...(packages.scenes[params.get('scene')] || []));
    await Promise.all([...new Set(first)].map(load));
  }
  // The first packages are fetched from the start, beside the game's own
  // download, and written into the game's files once it has them (preRun).
  let haveFiles;
  const filesReady = new Promise((done) => { haveFiles = done; });
  const contentIn = startContent();
  contentIn.catch(() => {});  // said in preRun
  function failed(why) {
    console.warn('yumtown: ' + why);
    document.body.classList.add('over');
  }

  document.getElementById('againPlay').addEventListener('click', () => location.reload());

  // Escape is the back key already; the browser's back is made one too: a
  // step of history of our own, taken back each time it is used.
  history.pushState({ yumtown: 1 }, '');
  addEventListener('popstate', () => {
    history.pushState({ yumtown: 1 }, '');
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
  });

  // The first tap: sound may start (SDL resumes its audio on a gesture), and
  // a phone goes full screen.
  const firstTap = () => {
    removeEventListener('pointerup', firstTap, true);
    // Browsers skip history steps made before the user did anything: one made now holds.
    history.pushState({ yumtown: 2 }, '');
    if (matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  };
  addEventListener('pointerup', firstTap, true);
  // No pinch, no double-tap zoom, no pull-to-refresh.
  for (const type of ['touchmove', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // The offline copy is made once the game is on the screen: its download
  // must not hold back the first frame on a slow line.
  const keepOffline = () => {
    if ('serviceWorker' in navigator && !testRun && !params.has('nosw') && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((e) => console.warn('yumtown: no offline copy: ' + e));
  };

  Module.firstFrame = () => {
    window.yumtownFirstFrame = performance.now();
    // What every later scene needs comes now, while the start scene plays.
    if (packages.packages.common) load('common').catch(() => {});
    setTimeout(keepOffline, 3000);
  };
  const game = document.createElement('script');
  early.get(site.script).then((src) => { game.src = src; document.body.appendChild(game); }, (e) => failed('the game did not load: ' + e));
  // A page's first WebGL context sets up the browser's GPU side, a tenth of
  // a second on a phone: a throwaway one (with the attributes the game's
  // renderer asks for) does that while the wasm is still on its way. Not the
  // canvas's own: the game resizes its canvas a few times before drawing,
  // and each would then make a new drawing buffer.
  if (!params.has('headless'))
    game.onload = () => {
      const gl = document.createElement('canvas').getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: false });
      const lose = gl && gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
    };
})();

// The page around the game: the runner's options from the address, the
// trace as console lines, the canvas filling the viewport (clear of a
// notch), the back key, sound and full screen on the first tap, a tablet's
// touch habits kept off, the GPU's context lost and back, links in a new
// tab, and what follows leaving the game.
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

  // A device set to less motion gets the game's less motion (over the shipped
  // settings), unless a grown-up has chosen in the grown-ups' corner.
  let keptMotion;
  try { keptMotion = JSON.parse(localStorage.getItem('yumtown.settings') || '{}').reducedMotion; } catch (e) {}
  const lessMotion = keptMotion === undefined && matchMedia('(prefers-reduced-motion: reduce)').matches;
  if (lessMotion) args.push('--config', '/motion.json');

  const canvas = document.getElementById('canvas');
  // The first frame's size is the canvas's (the viewport less a notch's
  // insets); SDL follows the canvas's CSS size after.
  const box = canvas.getBoundingClientRect();
  if (!params.has('headless'))
    args.push('--window', Math.max(320, Math.round(box.width)) + 'x' + Math.max(180, Math.round(box.height)));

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
    onRuntimeInitialized: () => performance.mark('yumtown: main'),
    preRun: [() => {
      performance.mark('yumtown: wasm ready');  // marks of the start-up, for tools/web test phone
      Module.FS.createDevice('/dev', 'trace', null, traceOut);
      if (lessMotion) Module.FS.writeFile('/motion.json', '{"reducedMotion": true}');
      // The game starts once the first package (and a test's or a chosen
      // scene's) is in; the rest come as the game goes to them.
      Module.addRunDependency('content');
      haveFiles();
      contentIn.then(() => { performance.mark('yumtown: content in'); Module.removeRunDependency('content'); }, (e) => failed('the content did not load: ' + e));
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
  // The language's own package (its voices, its pictures with words): the one
  // a grown-up chose in the game (kept in local storage), else the browser's
  // first that the game has; none for English, the game's own.
  function languagePackage(index) {
    const have = index.languages || {};
    let chosen = 'auto';
    try { chosen = JSON.parse(localStorage.getItem('yumtown.settings') || '{}').language || 'auto'; } catch (e) {}
    if (chosen === 'en') return null;
    if (have[chosen]) return have[chosen];
    for (const l of navigator.languages || [navigator.language || '']) {
      const code = String(l).toLowerCase().split(/[-_]/)[0];
      if (code === 'en') return null;
      if (have[code]) return have[code];
    }
    return null;
  }
  // A grown-up changed a setting in the game: a new language's voices come now.
  Module.settingsKept = () => {
    const p = packages && languagePackage(packages);
    if (p) load(p).catch(() => {});
  };
  async function startContent() {
    packages = await (await early.get(site.packages)).json();
    const first = ['base', ...forThisScreen(packages)];
    const language = languagePackage(packages);
    if (language) first.push(language);
    if (testRun || params.has('everything'))  // every package but the other languages'
      first.push(...Object.keys(packages.packages).filter((name) => !name.startsWith('lang-')));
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

  // Sound starts only inside an event that counts as the user's doing
  // (pointerup, touchend, click, keydown; touchstart does not), and Safari
  // lets it start nowhere else. The game cancels its touches, so the page
  // listens itself, in the capture phase, on every such event: the first
  // one starts the sound, a later one starts it again after a screen lock
  // or a call stopped it. The game's sound library takes the context it
  // finds here: one made inside the first tap runs even when the game
  // opens its sound later.
  function soundOnTaps() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || params.has('mute')) return;
    const wake = (gesture) => {
      const sdl = (Module.SDL2 = Module.SDL2 || {});
      if (!sdl.audioContext && gesture) {
        try { sdl.audioContext = new Context(); } catch (e) { console.warn('yumtown: no sound: ' + e); }
      }
      const c = sdl.audioContext;
      if (!c || c.state === 'running' || c.state === 'closed') return;
      c.resume().catch(() => {});
      if (!gesture) return;
      // WebKit's output opens with a sound started inside the gesture: a silent one.
      const silence = c.createBufferSource();
      silence.buffer = c.createBuffer(1, 1, c.sampleRate);
      silence.connect(c.destination);
      silence.start(0);
    };
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
      addEventListener(type, (e) => { if (e.isTrusted) wake(true); }, true);  // not the page's own back key
    // Back from another app or tab: where the browser allows it without a tap.
    addEventListener('pageshow', () => wake(false));
    document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') wake(false); });
  }

  // A browser may take the GPU's context away (another tab wanted the GPU,
  // the driver reset, the tablet slept): cancelling the loss lets it come
  // back, and then the game makes its drawing anew. Should it not come back
  // the page starts again rather than stay blank.
  function keepDrawing() {
    let lost = 0;
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      const mine = ++lost;
      setTimeout(() => { if (lost === mine) location.reload(); }, 10000);
    });
    canvas.addEventListener('webglcontextrestored', () => {
      ++lost;
      if (Module._yt_drawing_restored) Module._yt_drawing_restored();
    });
  }

  // A tablet's own ways with touches, none of them wanted over a game.
  function touchHabits() {
    // A touch the browser sends uncancellable (Chromium did so with taps
    // that came while a long frame held the page up) cannot be cancelled:
    // the game's handler trying it would only make the browser complain.
    for (const type of ['touchstart', 'touchmove', 'touchend'])
      addEventListener(type, (e) => { if (!e.cancelable) Object.defineProperty(e, 'preventDefault', { value() {} }); }, true);
    // No pinch (WebKit's gesture events), no pull-to-refresh, no text
    // magnifier; no double-tap zoom: WebKit zooms on a second tap within
    // 350 ms whatever the viewport says, unless that tap is cancelled.
    const cancel = (e) => { if (e.cancelable) e.preventDefault(); };
    for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick'])
      document.addEventListener(type, cancel, { passive: false });
    let lastEnd = -1e9;
    document.addEventListener('touchend', (e) => {
      if (e.timeStamp - lastEnd < 350) cancel(e);
      lastEnd = e.timeStamp;
    }, { passive: false, capture: true });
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

  // The first tap: a phone goes full screen.
  const firstTap = () => {
    removeEventListener('pointerup', firstTap, true);
    // Browsers skip history steps made before the user did anything: one made now holds.
    history.pushState({ yumtown: 2 }, '');
    if (matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  };
  addEventListener('pointerup', firstTap, true);
  soundOnTaps();
  touchHabits();
  keepDrawing();

  // The offline copy is made once the game is on the screen: its download
  // must not hold back the first frame on a slow line.
  const keepOffline = () => {
    if ('serviceWorker' in navigator && !testRun && !params.has('nosw') && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((e) => console.warn('yumtown: no offline copy: ' + e));
  };

  // Asked for once the game plays: the browser then keeps the offline copy
  // and the child's progress when the device runs short of space.
  const keepStorage = () => {
    if (!testRun && navigator.storage && navigator.storage.persist)
      navigator.storage.persisted().then((yes) => yes || navigator.storage.persist()).catch(() => {});
  };

  Module.firstFrame = () => {
    window.yumtownFirstFrame = performance.now();
    // What every later scene needs comes now, while the start scene plays.
    if (packages.packages.common) load('common').catch(() => {});
    setTimeout(keepOffline, 3000);
    setTimeout(keepStorage, 3000);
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

// The page around the game: the runner's options from the address, the
// trace as console lines, the canvas filling the viewport, the back key,
// sound and full screen on the first tap, links in a new tab, and what
// follows leaving the game.
'use strict';
(function () {
  // index.html?autoplay&seed=4&mute&trace: each key an option of the runner.
  // Only these: an address must not choose files or hosts for the game.
  const flags = ['autoplay', 'mute', 'headless', 'verbose'];
  const valued = { seed: /^\d{1,10}$/, fps: /^\d{1,4}$/, seconds: /^[\d.]{1,12}$/, chaos: /^[\d.]{1,12}$/,
    loops: /^\d{1,6}$/, scene: /^[A-Za-z0-9_]{1,64}$/, ads: /^[a-z]{1,16}$/, screen: /^\d{2,5}x\d{2,5}$/ };
  const params = new URLSearchParams(location.search);
  const args = [];
  let trace = false;
  for (const [k, v] of params) {
    if (k === 'trace') trace = true;
    else if (flags.includes(k)) args.push('--' + k);
    else if (k === 'speed') continue;
    else if (valued[k] && valued[k].test(v)) args.push('--' + k, v);
    else console.warn('yumtown: the address option "' + k + '" is not one the page takes; ignored');
  }
  if (trace) args.push('--trace', '/dev/trace');
  // Test runs: game frames a browser frame (fixed steps only).
  const speed = Math.min(64, Math.max(1, parseInt(params.get('speed') || '1', 10) || 1));
  const testRun = params.has('autoplay') || trace;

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
    preRun: [() => { Module.FS.createDevice('/dev', 'trace', null, traceOut); }],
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
      if (!testRun) document.body.classList.add('over');
    },
  };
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
    if (matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  };
  addEventListener('pointerup', firstTap, true);
  // No pinch, no double-tap zoom, no pull-to-refresh.
  for (const type of ['touchmove', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  if ('serviceWorker' in navigator && !testRun && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('yumtown: no offline copy: ' + e));

  for (const src of ['content.js', 'yumtown.js']) {
    const s = document.createElement('script');
    s.src = src;
    s.async = false;
    document.body.appendChild(s);
  }
})();

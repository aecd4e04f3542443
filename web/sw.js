// The offline copy: the page, the game and every scene's package are kept
// when the worker is installed, and served from here when there is no
// network. Answers come from the network while it is there (a new build is
// seen at once), from the copy when it is not.
'use strict';
const CACHE = 'yumtown-1';
const SHELL = ['./', 'index.html', 'page.js', 'page.css', 'packages.json', 'yumtown.js', 'yumtown.wasm',
  'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'turn.svg', 'play.svg'];

self.addEventListener('install', (e) => {
  e.waitUntil((async () => {
    const packages = await (await fetch('packages.json')).json();
    // Each language's own package only when the page fetches it (then the fetch below keeps it).
    const files = Object.entries(packages.packages).filter(([name]) => !name.startsWith('lang-')).map(([, p]) => p.file);
    await (await caches.open(CACHE)).addAll([...SHELL, ...files]);
    await self.skipWaiting();
  })());
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;  // the feed goes its own way
  e.respondWith(fetch(e.request).then((r) => {
    if (r.ok) { const copy = r.clone(); caches.open(CACHE).then((c) => c.put(e.request, copy)); }
    return r;
  }).catch(() => caches.match(e.request, { ignoreSearch: true })));
});

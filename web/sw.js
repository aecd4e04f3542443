// The offline copy, a version at a time. web/version.mjs puts the build's
// list in front of this file (BUILD: its version and each file's name,
// hash, size and type), so each build is a new worker. A new worker fetches
// every file of its version, checks each against its hash and keeps them in
// a cache named after the version; only when all are in does it wait to
// take over, which it does when a page of the game starts anew (page.js
// asks it) or no page of the old version is left. Then it deletes the older
// versions. Its pages are answered from its own version only: never two
// versions mixed.
'use strict';
/* global BUILD */
importScripts('unbrotli.js');
const CACHE = 'yumtown-' + BUILD.version;
// The compressed copies are unpacked as the page does (fetch.js), so that
// the HTTP cache holds what the page has fetched already.
const unpacks = (f) => { try { new DecompressionStream(f); return true; } catch { return false; } };
const canUnpack = typeof DecompressionStream !== 'undefined';
const nativeBrotli = canUnpack && unpacks('brotli');
let unbrotli = nativeBrotli ? () => new DecompressionStream('brotli') : null;

// How the files are fetched: whole where the host compresses what it sends
// (packages.json's answer says, as to the page), else the compressed copy
// beside each file, unpacked here.
async function hostCompresses() {
  const r = await fetch(BUILD.files.find((f) => /^packages\.[0-9a-f]+\.json$/.test(f.name)).name);
  await r.arrayBuffer();
  return Boolean(r.headers.get('Content-Encoding'));
}

async function sha256(buf) {
  return [...new Uint8Array(await crypto.subtle.digest('SHA-256', buf))].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// FILE's bytes as the version has them, or an error.
async function fetchFile(file, whole) {
  // The entry files keep their names from build to build: asked after again, past the HTTP cache.
  const entry = !/\.[0-9a-f]{16}\.[a-z]+$/.test(file.name);
  const as = whole ? '' : unbrotli && file.packed.includes('br') ? 'br' : canUnpack && file.packed.includes('gz') ? 'gz' : '';
  const r = await fetch(as ? file.name + '.' + as : file.name, { cache: entry ? 'no-cache' : 'default' });
  if (!r.ok) throw new Error(file.name + ': status ' + r.status);
  // A host that says how its answer is coded has had the browser unpack it.
  const body = as && !r.headers.get('Content-Encoding') ? r.body.pipeThrough(as === 'br' ? unbrotli() : new DecompressionStream('gzip')) : r.body;
  return new Response(body).arrayBuffer();
}

// A file an older version has already, the same to the byte.
async function kept(file) {
  for (const name of await caches.keys()) {
    if (name === CACHE || !name.startsWith('yumtown-')) continue;
    const r = await (await caches.open(name)).match(file.name);
    if (!r) continue;
    const buf = await r.arrayBuffer();
    if (buf.byteLength === file.size && (await sha256(buf)) === file.hash) return buf;
  }
  return null;
}

async function install() {
  const cache = await caches.open(CACHE);
  const whole = !nativeBrotli && (await hostCompresses());
  if (!whole && !unbrotli && canUnpack && self.WebAssembly) {
    const decoder = BUILD.files.find((f) => /^unbrotli\.[0-9a-f]+\.wasm$/.test(f.name));
    if (decoder) unbrotli = yumtownUnbrotli(fetchFile(decoder, false));
  }
  const todo = [...BUILD.files];
  const one = async () => {
    for (let file; (file = todo.shift());) {
      if (await cache.match(file.name)) continue;  // an install tried before got this far
      const buf = (await kept(file)) || (await fetchFile(file, whole));
      // A file of another build (a deploy under way) or cut short: this version is not whole.
      if (buf.byteLength !== file.size || (await sha256(buf)) !== file.hash)
        throw new Error(file.name + ' is not the one of version ' + BUILD.version);
      await cache.put(file.name, new Response(buf, { headers: { 'Content-Type': file.type, 'Content-Length': String(buf.byteLength) } }));
    }
  };
  await Promise.all([one(), one(), one(), one()]);
}

self.addEventListener('install', (e) => e.waitUntil(install()));
self.addEventListener('message', (e) => { if (e.data === 'take over') self.skipWaiting(); });
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE && k.startsWith('yumtown')).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;  // the feed goes its own way
  const scope = new URL(self.registration.scope).pathname;
  let name = url.pathname.startsWith(scope) ? url.pathname.slice(scope.length) : '';
  if (e.request.mode === 'navigate' || name === '') name = 'index.html';
  // What this version has comes from it, network or not; anything else from the network.
  e.respondWith(caches.open(CACHE).then((c) => c.match(name)).then((hit) => hit || fetch(e.request)));
});

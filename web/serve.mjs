// The site on 127.0.0.1, as a web host would serve it: the right types, and
// each file compressed as the browser takes it: brotli or gzip, made once by
// tools/web beside the file (precompress), else gzip made here. The wasm and
// scripts shrink to a third, brotli a quarter more than gzip; the pictures
// are PNGs already. Used by tools/web serve and the tests.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

export const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream' };
const squeezed = new Map();  // file -> its gzip, made once
const kept = (type) => type.startsWith('image/png');  // compressed already
// The files a host sends compressed, and tools/web compresses beforehand.
export const compressible = (name) => Boolean(types[path.extname(name)]) && !kept(types[path.extname(name)]);

// FILE.br and FILE.gz beside each file of the site a host sends compressed.
export function precompress(site) {
  for (const name of fs.readdirSync(site)) {
    const file = path.join(site, name);
    if (!compressible(name) || !fs.statSync(file).isFile()) continue;
    const body = fs.readFileSync(file);
    fs.writeFileSync(file + '.br', zlib.brotliCompressSync(body, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } }));
    fs.writeFileSync(file + '.gz', zlib.gzipSync(body, { level: 9 }));
  }
}

export function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://here').pathname); } catch { res.writeHead(400).end(); return; }
    const file = path.join(root, path.normalize(rel === '/' ? '/index.html' : rel));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    const stat = fs.statSync(file);
    const etag = `"${stat.size}-${Math.floor(stat.mtimeMs)}"`;
    if (req.headers['if-none-match'] === etag) { res.writeHead(304, { ETag: etag }).end(); return; }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' };
    const takes = (coding) => new RegExp(`\\b${coding}\\b`).test(req.headers['accept-encoding'] || '');
    const fresh = (f) => fs.existsSync(f) && fs.statSync(f).mtimeMs >= stat.mtimeMs;
    // A compressed copy asked for by name is sent as it is, as a static host does.
    if (kept(type) || /\.(br|gz)$/.test(file)) {
      // sent as it is
    } else if (takes('br') && fresh(file + '.br')) {
      body = fs.readFileSync(file + '.br');
      headers['Content-Encoding'] = 'br';
    } else if (takes('gzip')) {
      const key = file + ':' + etag;
      if (!squeezed.has(key)) squeezed.set(key, fresh(file + '.gz') ? fs.readFileSync(file + '.gz') : zlib.gzipSync(body, { level: 9 }));
      body = squeezed.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(process.argv[2], Number(process.argv[3] || 8024));
  console.log(`tools/web: Yum Town at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}

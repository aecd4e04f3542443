// A build's site as one version: the game's script and wasm, the content
// packages, packages.json, page.js, page.css and the brotli decoder get the
// hash of their content in their names (name.HASH.ext), the files that name
// them are rewritten to match, and the service worker gets the list of the
// whole version (each file's hash and size) in front of it: a new build is
// a new worker, which fetches the whole new version before it takes over.
// fetch.js is written into index.html. index.html, sw.js, the manifest and
// the icons keep their names (a host must be able to find them), so only
// they need asking after again.
//
// Usage: node version.mjs FROM TO   (FROM: the site as assembled; TO: written anew)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { compressible, precompress, types } from './serve.mjs';

const hash = (body) => crypto.createHash('sha256').update(body).digest('hex');

export function version(from, to) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.mkdirSync(to, { recursive: true });
  const names = fs.readdirSync(from).filter((n) => fs.statSync(path.join(from, n)).isFile() && !/\.(br|gz)$/.test(n) && n !== 'sw.js');
  const renamed = new Map();  // old name -> hashed name
  const bodies = new Map();  // name in TO -> its bytes
  const put = (name, body, hashed) => {
    let out = name;
    if (hashed) {
      const ext = path.extname(name);
      out = `${name.slice(0, -ext.length)}.${hash(body).slice(0, 16)}${ext}`;
      renamed.set(name, out);
    }
    bodies.set(out, body);
  };
  const read = (name) => fs.readFileSync(path.join(from, name));
  // Each file after those it names: the game and the content, the list of
  // packages, the page's script and style, the entry page.
  const first = names.filter((n) => /^(yumtown|unbrotli)\.(js|wasm)$|^content-.*\.data$/.test(n));
  for (const n of first) put(n, read(n), true);
  const index = JSON.parse(read('packages.json'));
  for (const p of Object.values(index.packages)) p.file = renamed.get(p.file) || p.file;
  put('packages.json', Buffer.from(JSON.stringify(index, null, 1)), true);
  // A quoted name of a renamed file in a text file becomes its hashed name.
  const rewrite = (name) => {
    let text = read(name).toString('utf8');
    for (const [old, now] of renamed) text = text.split(`'${old}'`).join(`'${now}'`).split(`"${old}"`).join(`"${now}"`);
    return Buffer.from(text);
  };
  for (const n of ['page.js', 'page.css']) put(n, rewrite(n), true);
  // fetch.js goes into index.html itself: its fetches start with the page.
  const inline = (html) => Buffer.from(html.toString('utf8').replace('<script src="fetch.js"></script>',
    () => `<script>\n${rewrite('fetch.js').toString('utf8').trim()}\n</script>`));
  for (const n of names)
    if (!bodies.has(n) && !renamed.has(n) && n !== 'fetch.js') put(n, n === 'index.html' ? inline(rewrite(n)) : read(n), false);

  // The version: every file's name, hash, size, type and compressed copies.
  const files = [...bodies].sort(([a], [b]) => a.localeCompare(b)).map(([name, body]) => ({
    name, hash: hash(body), size: body.length, type: types[path.extname(name)] || 'application/octet-stream',
    packed: compressible(name) ? ['br', 'gz'] : [] }));
  const build = { version: hash(files.map((f) => f.name + ' ' + f.hash).join('\n')).slice(0, 16), files };
  for (const [name, body] of bodies) fs.writeFileSync(path.join(to, name), body);
  fs.writeFileSync(path.join(to, 'sw.js'), `const BUILD = ${JSON.stringify(build)};\n` + rewrite('sw.js'));
  precompress(to);
  return build;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const build = version(process.argv[2], process.argv[3]);
  console.log(`tools/web: version ${build.version}, ${build.files.length} files`);
}

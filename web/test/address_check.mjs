// The page's address options (web/page.js), read as the page reads them, with
// every other browser object a stand-in: only the runner's allowed options reach the
// game, each with a value of its kind; files and hosts never come from an
// address. Run by ctest: node address_check.mjs PAGE_JS
import fs from 'node:fs';
import vm from 'node:vm';

// Whatever the page touches beyond the address: a callable that gives itself back.
function selfReturning() {
  const p = new Proxy(function () {}, {
    get: (t, k) => (k === Symbol.toPrimitive ? () => 0 : k === 'then' ? undefined : p),
    apply: () => p, construct: () => p, set: () => true,
  });
  return p;
}

function argumentsFor(source, search) {
  const warned = [];
  const own = {
    URLSearchParams, Math, JSON, parseInt, Object, Array, String, Number, Promise, Error, RegExp, TextDecoder, Uint8Array,
    console: { warn: (m) => warned.push(m), log() {}, info() {}, error() {} },
    location: { search, protocol: 'https:', href: 'https://example.test/index.html' + search },
    matchMedia: () => ({ matches: false, addEventListener() {} }),  // a device with no wish for less motion
    localStorage: { getItem: () => null, setItem() {} },
  };
  const rest = selfReturning();
  let context;
  context = vm.createContext(new Proxy(own, {
    get: (t, k) => (k in t ? t[k] : ['window', 'self', 'globalThis'].includes(k) ? context : rest),
    has: () => true,
    set: (t, k, v) => { t[k] = v; return true; },
  }));
  try { vm.runInContext(source, context); } catch { /* past the options the stand-ins may run out */ }
  if (!own.Module) throw new Error(`${search}: the page made no Module`);
  return { args: own.Module.arguments.filter((a, i, all) => a !== '--window' && all[i - 1] !== '--window'), warned };
}

const source = fs.readFileSync(process.argv[2], 'utf8');
const cases = [
  ['?seed=4&scene=Burger&mute', ['--seed', '4', '--scene', 'Burger', '--mute']],
  ['?content=/etc', []],
  ['?config=/tmp/x.json&script=/etc/passwd&shots=/tmp', []],
  ['?feed-host=evil.example&trace-file=/x', []],
  ['?scene=../../etc&seed=4;rm', []],
  ['?ads=offline&screen=960x540', ['--ads', 'offline', '--screen', '960x540']],
  ['?feed=8000', ['--feed-host', 'http://127.0.0.1:8000']],
  ['?feed=evil.example', []],
  ['?trace', ['--trace', '/dev/trace']],
];
let failed = 0;
for (const [search, want] of cases) {
  const { args, warned } = argumentsFor(source, search);
  const ok = JSON.stringify(args) === JSON.stringify(want);
  if (!ok) {
    ++failed;
    console.log(`FAILED ${search}: the game got ${JSON.stringify(args)}, not ${JSON.stringify(want)}`);
  }
  for (const key of new URLSearchParams(search).keys())
    if (['content', 'config', 'script', 'shots', 'feed-host', 'trace-file'].includes(key) && !warned.some((w) => w.includes(`"${key}"`))) {
      ++failed;
      console.log(`FAILED ${search}: "${key}" was dropped without a word`);
    }
}
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

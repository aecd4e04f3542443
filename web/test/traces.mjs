// What the browser tests of every engine share: the native game's trace of
// an autoplay, the comparison of a page's trace with it, and the waits.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// The native autoplay of SEED on a small screen (the browser draws every
// frame of it), written into OUT; its trace lines.
export function nativeTrace(native, out, seed) {
  const file = path.join(out, `native-${seed}.jsonl`);
  const args = ['--headless', '--autoplay', '--seed', String(seed), '--mute', '--screen', '960x540', '--trace', file];
  const r = spawnSync(native, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (r.status !== 0) throw new Error(`native run ${args.join(' ')} exited ${r.status}: ${r.stderr}`);
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l);
}

// The window's own log lines (its first frame, the pictures a scene held),
// which a headless run does not write.
export const windowOnly = (l) => /"ev":"log","text":"(first frame drawn|textures: scene)/.test(l);

// Throws at the first line where the page's trace differs from the native one.
export function sameTrace(want, got, how) {
  const n = Math.max(want.length, got.length);
  for (let i = 0; i < n; ++i)
    if (want[i] !== got[i]) throw new Error(`${how}: line ${i + 1} differs\n native: ${want[i]}\n page:   ${got[i]}`);
}

export const sceneOf = (line) => { try { const e = JSON.parse(line); return e.ev === 'scene' ? e.name : null; } catch { return null; } };
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Throws once COUNT() has not grown for MINUTES: a run stuck, told from a
// run slowed down by a loaded machine.
export function stallWatch(count, minutes) {
  let last = -1, since = Date.now();
  return (what) => {
    const n = count();
    if (n !== last) { last = n; since = Date.now(); }
    else if (Date.now() - since > minutes * 60e3) throw new Error(`${what}: nothing new for ${minutes} minutes (${n} lines)`);
  };
}

// One test of a runner: RUN within MINUTES, said as "ok NAME (s)" or
// "FAILED NAME (s): why"; true when it passed. A test that hangs says so and
// the others still run.
export async function runTimed(name, minutes, run) {
  const t0 = Date.now(), took = () => ((Date.now() - t0) / 1000).toFixed(1);
  let timer;
  try {
    await Promise.race([run(), new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`not done after ${minutes} minutes`)), minutes * 60e3);
    })]);
    console.log(`ok ${name} (${took()} s)`);
    return true;
  } catch (e) {
    console.log(`FAILED ${name} (${took()} s): ${e.message}`);
    return false;
  } finally {
    clearTimeout(timer);
  }
}

// Brotli unpacked in the browser where DecompressionStream takes only gzip
// (Chromium, WebKit): the decoder of Debian's brotli compiled to wasm by
// tools/web (unbrotli.wasm). Brotli makes the game's wasm a quarter smaller
// than gzip does, which a plain static host could not otherwise give.
// yumtownUnbrotli(WASM_BYTES) gives a maker of TransformStreams from brotli
// to its bytes, like DecompressionStream's.
'use strict';
self.yumtownUnbrotli = function (wasmBytes) {
  const decoder = wasmBytes.then((b) => WebAssembly.instantiate(b, { env: { emscripten_notify_memory_growth() {} } }))
    .then(({ instance }) => { instance.exports._initialize(); return instance.exports; });
  decoder.catch(() => {});  // said by the streams that needed it
  return () => {
    let x, state, inp, out, io, result = 2;  // 2: needs more input
    const IN = 1 << 16, OUT = 1 << 18;
    const done = () => { if (x) { x.BrotliDecoderDestroyInstance(state); x.free(inp); x.free(out); x.free(io); x = null; } };
    return new TransformStream({
      async start() {
        x = await decoder;
        state = x.BrotliDecoderCreateInstance(0, 0, 0);
        [inp, out, io] = [x.malloc(IN), x.malloc(OUT), x.malloc(16)];
      },
      transform(chunk, queue) {
        try {
          for (let at = 0; at < chunk.length;) {
            const n = Math.min(IN, chunk.length - at);
            new Uint8Array(x.memory.buffer, inp, n).set(chunk.subarray(at, at + n));
            at += n;
            // available_in, next_in, available_out, next_out: 4 bytes each on wasm32.
            Object.assign(new Uint32Array(x.memory.buffer, io, 2), [n, inp]);
            do {
              Object.assign(new Uint32Array(x.memory.buffer, io + 8, 2), [OUT, out]);
              result = x.BrotliDecoderDecompressStream(state, io, io + 4, io + 8, io + 12, 0);
              const made = OUT - new Uint32Array(x.memory.buffer, io + 8, 1)[0];
              if (made) queue.enqueue(new Uint8Array(x.memory.buffer, out, made).slice());
            } while (result === 3);  // more output to come
            if (result === 0) throw new Error('not brotli');
          }
        } catch (e) { done(); throw e; }
      },
      flush() {
        const whole = result === 1;
        done();
        if (!whole) throw new Error('brotli cut short');
      },
    });
  };
};

// Figures of the web edition's core: the WebAssembly file's size (raw and gzip) and the time to
// build the puzzle a key names (en, seeds 1, 2, 3 ... as puzzle_bench's SeededPuzzle), in the
// WebAssembly build under Node. Compare with `build/bin/puzzle_bench --benchmark_filter=SeededPuzzle`.
//   node bench/web/core_bench.mjs [--count N] [--batches B]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { PuzzleCore } from '../../web/src/core.js';

const root = fileURLToPath(new URL('../..', import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const count = option('count', 200);
const batches = option('batches', 9);
const wasm = fs.readFileSync(path.join(root, 'web/dist/lettergrove.wasm'));
console.log(`lettergrove.wasm: ${wasm.length} bytes, ${zlib.gzipSync(wasm, { level: 9 }).length} gzip -9`);

const lexicon = fs.readFileSync(path.join(root, 'data/Lex/en'));
let started = performance.now();
const core = await PuzzleCore.load(wasm);
core.loadLexicon('en', lexicon);
console.log(`instantiate and load the English lexicon: ${(performance.now() - started).toFixed(1)} ms`);
for (const [width, height] of [[12, 12], [12, 16]]) {
  const times = [];
  let seed = 0;
  for (let b = 0; b < batches; ++b) {
    started = performance.now();
    for (let i = 0; i < count; ++i) core.build('en', width, height, ++seed);
    times.push((performance.now() - started) / count);
  }
  times.sort((a, b) => a - b);
  console.log(`SeededPuzzle ${width}x${height}: median ${times[Math.floor(batches / 2)].toFixed(3)} ms a puzzle (${batches} batches of ${count}, including the JSON read-back)`);
}

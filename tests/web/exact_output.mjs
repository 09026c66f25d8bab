// The generator's exact-output cases (tests/puzzle/WSPuzzleExactOutputCases.inc) against the
// WebAssembly build under Node: the same checksums as the native test, over the same lexicons.
// Also runs the exception runtime's own check module. Usage: node exact_output.mjs ROOT
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PuzzleCore } from '../../web/src/core.js';

const root = path.resolve(process.argv[2] ?? fileURLToPath(new URL('../..', import.meta.url)));
const failures = [];
if (!fs.existsSync(path.join(root, 'web/dist/lettergrove.wasm'))) {
  console.error('exact_output: web/dist/lettergrove.wasm is missing (tools/web/build.sh builds it)');
  process.exit(77);
}

// FNV-1a over 64 bits, as the native test sums a puzzle.
class Checksum {
  constructor() {
    this.h = 0xcbf29ce484222325n;
  }
  add(text) {
    for (const byte of Buffer.from(text, 'latin1')) {
      this.h ^= BigInt(byte);
      this.h = (this.h * 0x100000001b3n) & 0xffffffffffffffffn;
    }
  }
  addNumber(v) {
    this.add(`${v},`);
  }
}

const permutationSeed = (seed) => (Math.imul(seed >>> 0, 7919) + 13) | 0;

const table = fs.readFileSync(path.join(root, 'tests/puzzle/WSPuzzleExactOutputCases.inc'), 'utf8');
const cases = [...table.matchAll(/^\{"([a-z]{2})", (\d+), (\d+), (-?\d+), 0x([0-9A-F]{16})ull\},$/gm)]
  .map((m) => ({ language: m[1], width: +m[2], height: +m[3], seed: +m[4], sum: BigInt('0x' + m[5]) }));
const caseLines = table.split('\n').filter((l) => l.startsWith('{')).length;
if (cases.length === 0 || cases.length !== caseLines)
  failures.push(`read ${cases.length} of the ${caseLines} case lines of the table`);

const core = await PuzzleCore.load(fs.readFileSync(path.join(root, 'web/dist/lettergrove.wasm')));
const loaded = new Set();
const started = performance.now();
for (const c of cases) {
  if (!loaded.has(c.language)) {
    core.loadLexicon(c.language, fs.readFileSync(path.join(root, 'data/Lex', c.language)));
    loaded.add(c.language);
  }
  const p = core.buildWithLexiconSeed(c.language, c.width, c.height, permutationSeed(c.seed), c.seed);
  const sum = new Checksum();
  sum.add(p.raw);
  for (const w of p.words) {
    sum.add(`|${w.raw}:`);
    for (const [x, y] of w.cells) {
      sum.addNumber(x);
      sum.addNumber(y);
    }
  }
  for (let i = 0; i < 4; ++i) sum.addNumber(core.nextSample());
  if (sum.h !== c.sum) {
    const hex = sum.h.toString(16).toUpperCase().padStart(16, '0');
    failures.push(`{"${c.language}", ${c.width}, ${c.height}, ${c.seed}, 0x${hex}ull},`);
  }
}
const elapsed = performance.now() - started;

// The exception runtime: throw, catch by base, mismatch, rethrow, nested handlers.
const check = await WebAssembly.instantiate(
  fs.readFileSync(path.join(root, 'build-web/exception-runtime-check.wasm')),
  { wasi_snapshot_preview1: { clock_time_get: () => 52, fd_close: () => 8, fd_seek: () => 52, fd_write: () => 8 } });
check.instance.exports._initialize?.();
const failedCase = check.instance.exports.check();
if (failedCase !== 0) failures.push(`exception runtime: case ${failedCase} failed`);

if (failures.length) {
  console.error(failures.join('\n'));
  console.error(`exact_output: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log(`exact_output: ${cases.length} puzzles match (${elapsed.toFixed(0)} ms); exception runtime passes`);

// Times the npm `wordsearch` generator on words of our English list, for side-by-side figures.
// Usage: node wordsearch_bench.js MODULE_DIR [--size 12x16] [--words all|N] [--batches 9] [--per 20]
//   MODULE_DIR: the installed package (e.g. /tmp/ws-npm/node_modules/wordsearch).
// Each batch builds `per` puzzles from word lists drawn beforehand: by default every word of 4 to
// 12 letters in a shuffled order (so the grid fills about as full as ours), or N words drawn at
// random. The median batch time per puzzle is printed with the fraction of cells the placed
// words cover.
'use strict';
const fs = require('fs');
const path = require('path');

const args = process.argv.slice(2);
if (args.length < 1) {
  console.error('usage: node wordsearch_bench.js MODULE_DIR [--size WxH] [--words N] [--batches B] [--per P]');
  process.exit(2);
}
const wordsearch = require(path.resolve(args[0]));
const opt = (name, fallback) => {
  const i = args.indexOf('--' + name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const [width, height] = opt('size', '12x16').split('x').map(Number);
const wordsOption = opt('words', 'all');
const batches = Number(opt('batches', '9'));
const per = Number(opt('per', '20'));

const listPath = path.join(__dirname, '..', '..', 'data', 'Lex', 'en.txt');
const all = fs.readFileSync(listPath, 'utf8').split('\n')
  .map((w) => w.trim().toLowerCase())
  .filter((w) => /^[a-z]{4,12}$/.test(w));

// A small seeded generator for the word lists, so every run offers the same words.
let state = 12345;
const rand = () => {
  state = (Math.imul(state, 1103515245) + 12345) >>> 0;
  return state / 4294967296;
};
const lists = [];
for (let i = 0; i < per; ++i) {
  let words;
  if (wordsOption === 'all') {
    words = all.slice();
    for (let k = words.length - 1; k > 0; --k) {
      const j = Math.floor(rand() * (k + 1));
      [words[k], words[j]] = [words[j], words[k]];
    }
  } else {
    words = [];
    for (let k = 0, n = Number(wordsOption); k < n; ++k) words.push(all[Math.floor(rand() * all.length)]);
  }
  lists.push(words);
}
const perPuzzle = lists[0].length;

const times = [];
let covered = 0, placed = 0, puzzles = 0;
for (let b = 0; b < batches + 1; ++b) {  // the first batch warms up and is not counted
  const start = process.hrtime.bigint();
  const results = [];
  for (let i = 0; i < per; ++i) results.push(wordsearch(lists[i].slice(), width, height));
  const ns = Number(process.hrtime.bigint() - start);
  if (b === 0) continue;
  times.push(ns / per / 1e6);
  for (let i = 0; i < per; ++i) {
    const r = results[i];
    let cells = 0;
    for (const row of r.solved) for (const c of row) if (c !== ' ') ++cells;
    covered += cells / (width * height);
    placed += lists[i].length - r.unplaced.length;
    ++puzzles;
  }
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`wordsearch ${width}x${height} words offered=${perPuzzle} median=${median.toFixed(4)} ms ` +
  `coverage=${(covered / puzzles).toFixed(3)} placed=${(placed / puzzles).toFixed(1)}`);

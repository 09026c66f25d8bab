// The C boundary's error policy and its builds, through web/src/core.js (node --test).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PuzzleCore, CoreError, Status } from '../../web/src/core.js';

const root = fileURLToPath(new URL('../..', import.meta.url));
const lexicon = (language) => fs.readFileSync(path.join(root, 'data/Lex', language));
const load = () => PuzzleCore.load(fs.readFileSync(path.join(root, 'web/dist/lettergrove.wasm')));

test('a code, its key and the daily puzzle build the same puzzles', async () => {
  const core = await load();
  core.loadLexicon('en', lexicon('en'));
  const bySeed = core.build('en', 12, 16, 7);
  const code = core.encodeCode('en', 12, 16, 7);
  assert.equal(bySeed.code, code);
  assert.match(code, /^[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
  assert.deepEqual(core.buildCode(code.toLowerCase().replaceAll('-', ' ')), bySeed);
  const daily = core.buildDaily(2027, 1, 5, 'en');
  assert.equal(daily.width, 12);
  assert.equal(daily.height, 12);
  assert.deepEqual(core.buildCode(daily.code), daily);
  // Every word's cells spell it in the grid.
  for (const w of bySeed.words)
    assert.equal(w.cells.map(([x, y]) => bySeed.letters[y][x]).join(''), w.word);
});

test('letters of a letter map come out as text', async () => {
  const core = await load();
  core.loadLexicon('pl', lexicon('pl'));
  core.loadLetters('pl', fs.readFileSync(path.join(root, 'data/Lex/pl.letters'), 'utf8'));
  const p = core.build('pl', 20, 20, 3);
  const all = p.letters.flat().join('') + p.words.map((w) => w.word).join('');
  assert.doesNotMatch(all, /[\[\\\]^_`]/, 'a lexicon character 91-96 was not mapped');
});

test('failures are statuses with a message and keep the previous puzzle', async (t) => {
  const core = await load();
  core.loadLexicon('en', lexicon('en'));
  const before = core.build('en', 8, 8, 1);
  const cases = [
    ['a mistyped code', () => core.buildCode('0000-0000-0001'), Status.BadArgument, /mistyped/],
    ['a short code', () => core.buildCode('ABC'), Status.BadArgument, /12 characters/],
    ['a lexicon not loaded', () => core.build('fr', 8, 8, 1), Status.NoLexicon, /not loaded/],
    ['a size of no puzzle', () => core.build('en', 0, 8, 1), Status.BadArgument, /256/],
    ['bytes that are no lexicon', () => core.loadLexicon('xx', new Uint8Array([1, 2, 3, 4])),
      Status.Failed, /WSLEX|end of data/i],
    ['a truncated lexicon', () => core.loadLexicon('nl', lexicon('nl').subarray(0, 4000)),
      Status.Failed, /./],
    ['a bad letter map', () => core.loadLetters('en', '3\tx\n'), Status.Failed, /26-31|index/],
  ];
  for (const [name, run, status, message] of cases) {
    await t.test(name, () => {
      assert.throws(run, (e) => e instanceof CoreError && e.status === status && message.test(e.message));
      assert.deepEqual(core.buildCode(before.code), before);
    });
  }
  // Thousands of failures leave the module's memory where it was: nothing leaks per throw.
  const pages = () => core._x.memory.buffer.byteLength;
  for (let i = 0; i < 200; ++i) assert.throws(() => core.loadLexicon('xx', new Uint8Array(8)));
  const settled = pages();
  for (let i = 0; i < 5000; ++i) assert.throws(() => core.loadLexicon('xx', new Uint8Array(8)));
  assert.equal(pages(), settled);
});

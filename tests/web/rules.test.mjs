// The page's selection rules (web/src/rules.js), as the game's grid view applies them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  roundHalfEven, snapDrag, runOf, lettersOf, matchingWord, lineBetween, clockText, addBestTime, restoreFound,
} from '../../web/src/rules.js';

test('drags snap to a direction and a length, halves to even', () => {
  const cell = 10;
  const at = (degrees, distance) => {
    const r = (degrees * Math.PI) / 180;
    return [Math.cos(r) * distance, Math.sin(r) * distance];
  };
  const cases = [
    // [dx, dyDown, index, length]
    [25, 0, 0, 2], [15, 0, 0, 2], [25, 0.1, 0, 2], [-35, 0, 4, 4], [0, 30, 2, 3], [0, -30, 6, 3],
    [...at(45, Math.SQRT2 * 20), 1, 2], [...at(135, Math.SQRT2 * 10), 3, 1], [...at(315, Math.SQRT2 * 30), 7, 3],
    [4, 0, 0, 0], [0, 0, 0, 0],
    // Either side of the half-way angles; a quotient of exactly 0.5 or 1.5 rounds to even (below).
    [...at(22.4, 30), 0, 3], [...at(22.6, 30), 1, 2], [...at(67.4, 30), 1, 2], [...at(67.6, 30), 2, 3],
  ];
  for (const [dx, dyDown, index, length] of cases)
    assert.deepEqual(snapDrag(dx, dyDown, cell), { index, length }, `drag ${dx}, ${dyDown}`);
  assert.deepEqual([0.5, 1.5, 2.5, -0.5, -1.5, 2.4, 2.6].map((v) => roundHalfEven(v) + 0), [0, 2, 2, 0, -2, 2, 3]);
});

test('a run stops at the edge and reads the cells in its order', () => {
  // Row 0 is the bottom row: "ABC" at the bottom, "DEF" above it.
  const puzzle = { width: 3, height: 2, raw: 'ABCDEF' };
  const cases = [
    [0, 0, 0, 3, 'ABC'], [0, 0, 0, 9, 'ABC'], [2, 0, 4, 3, 'CBA'], [0, 0, 6, 2, 'AD'],
    [0, 1, 2, 5, 'DA'], [0, 0, 7, 3, 'AE'], [2, 1, 3, 3, 'FB'], [1, 1, 0, 1, 'E'], [0, 0, 4, 3, 'A'],
  ];
  for (const [x, y, index, count, letters] of cases)
    assert.equal(lettersOf(puzzle, runOf(3, 2, x, y, index, count)), letters, `${x},${y} dir ${index}`);
});

test('a word counts only in its own reading direction and only once', () => {
  const words = [{ raw: 'CAT', found: false }, { raw: 'TAC', found: true }, { raw: 'DOG', found: false }];
  assert.equal(matchingWord(words, 'CAT'), 0);
  assert.equal(matchingWord(words, 'TAC'), -1);
  assert.equal(matchingWord(words, 'GOD'), -1);
  assert.equal(matchingWord(words, 'DO'), -1);
});

test('two clicks select the run between them only in a straight line', () => {
  const cases = [
    [[1, 1], [4, 1], { index: 0, count: 4 }], [[4, 1], [1, 1], { index: 4, count: 4 }],
    [[1, 1], [1, 3], { index: 6, count: 3 }], [[1, 3], [1, 1], { index: 2, count: 3 }],
    [[0, 0], [2, 2], { index: 7, count: 3 }], [[2, 2], [0, 4], { index: 5, count: 3 }],
    [[0, 0], [1, 2], null], [[3, 3], [3, 3], null],
  ];
  for (const [a, b, expected] of cases) assert.deepEqual(lineBetween(a, b), expected, `${a} -> ${b}`);
});

test('the clock and the best times', () => {
  assert.deepEqual([0, 59.9, 61, 5999, 6000].map(clockText), ['00:00', '00:59', '01:01', '99:59', '100:00']);
  assert.deepEqual(addBestTime([30, 10, 50, 20, 40], 25), [10, 20, 25, 30, 40]);
  assert.deepEqual(addBestTime([10, 20, 30, 40, 50], 60), [10, 20, 30, 40, 50]);
  assert.deepEqual(addBestTime([NaN, -1, 'x'], 7), [7]);
});

test('a saved game comes back only with words its cells still spell', () => {
  const fresh = () => ({
    width: 3, height: 3, raw: 'CATXOXDOG',
    words: [{ raw: 'CAT', cells: [[0, 0], [1, 0], [2, 0]] }, { raw: 'DOG', cells: [[0, 2], [1, 2], [2, 2]] },
      { raw: 'COD', cells: [[0, 0], [1, 1], [0, 2]] }],
  });
  const good = { word: 0, cells: [[0, 0], [1, 0], [2, 0]], color: 2 };
  const cases = [
    ['a good entry', [good], 1],
    ['the same word twice', [good, good], 1],
    ['cells that spell another word', [{ word: 1, cells: good.cells }], 0],
    ['cells off the grid', [{ word: 0, cells: [[1, 0], [2, 0], [3, 0]] }], 0],
    ['cells out of line', [{ word: 2, cells: [[0, 0], [1, 1], [0, 2]] }], 0],
    ['no such word', [{ word: 9, cells: good.cells }], 0],
    ['not a list', { word: 0 }, 0],
    ['junk entries', [null, 3, { word: '0', cells: good.cells }, { word: 0, cells: 'x' }], 0],
  ];
  for (const [name, saved, count] of cases) {
    const p = fresh();
    assert.equal(restoreFound(p, saved).length, count, name);
    assert.equal(p.words.filter((w) => w.found).length, count, name);
  }
  const p = fresh();
  restoreFound(p, [good]);
  assert.equal(p.words[0].color, 2);
});

// The game's selection rules, without the page: a drag snaps to one of the eight directions and a
// length in cells, the run of cells it covers is read as letters, and a word counts when an
// unfound hidden word has exactly those letters in its own reading direction. Puzzle coordinates:
// x to the right, y up (row 0 is the bottom row, as in the game).

// Steps of the eight direction indexes: 0 = x + 1, 2 = y - 1, 4 = x - 1, 6 = y + 1.
export const Steps = Object.freeze([
  [1, 0], [1, -1], [0, -1], [-1, -1], [-1, 0], [-1, 1], [0, 1], [1, 1],
]);

// Rounds to the nearest integer, halves to even.
export function roundHalfEven(v) {
  const floor = Math.floor(v);
  const diff = v - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return floor % 2 === 0 ? floor : floor + 1;
}

// The direction index and the length in cells (beyond the first) of a drag from a cell's centre
// to a pointer `dx` to the right and `dyDown` below it, with cells of `cellSize`.
export function snapDrag(dx, dyDown, cellSize) {
  let angle = Math.atan2(dyDown, dx);
  if (angle < 0) angle += 6.2831855;
  const index = ((roundHalfEven(angle / 0.7853982) % 8) + 8) % 8;
  const dyUp = -dyDown;
  let n;
  if (index === 0 || index === 4) n = dx / cellSize;
  else if (index === 2 || index === 6) n = dyUp / cellSize;
  else n = Math.sqrt(dx * dx + dyUp * dyUp) / Math.sqrt(2 * cellSize * cellSize);
  return { index, length: Math.abs(roundHalfEven(n)) };
}

// `count` cells from (x, y) in direction `index`, fewer at the grid's edge; at least the first.
export function runOf(width, height, x, y, index, count) {
  const [sx, sy] = Steps[index];
  const cells = [[x, y]];
  for (let i = 1; i < count; ++i) {
    const cx = x + sx * i;
    const cy = y + sy * i;
    if (cx < 0 || cy < 0 || cx >= width || cy >= height) break;
    cells.push([cx, cy]);
  }
  return cells;
}

// The lexicon letters of `cells` in a puzzle ({width, raw}: cells row by row from row 0).
export function lettersOf(puzzle, cells) {
  return cells.map(([x, y]) => puzzle.raw[x + y * puzzle.width]).join('');
}

// Index of the first unfound hidden word with exactly the letters `raw`, or -1.
export function matchingWord(words, raw) {
  return words.findIndex((w) => !w.found && w.raw === raw);
}

// The direction and cell count from `anchor` to `cell` when they lie on one of the eight lines
// through the anchor (and differ); null otherwise.
export function lineBetween(anchor, cell) {
  const dx = cell[0] - anchor[0];
  const dy = cell[1] - anchor[1];
  if ((dx === 0 && dy === 0) || !(dx === 0 || dy === 0 || Math.abs(dx) === Math.abs(dy))) return null;
  const step = [Math.sign(dx), Math.sign(dy)];
  const index = Steps.findIndex(([sx, sy]) => sx === step[0] && sy === step[1]);
  return { index, count: Math.max(Math.abs(dx), Math.abs(dy)) + 1 };
}

// Whole seconds as "MM:SS"; minutes beyond 99 take more digits.
export function clockText(seconds) {
  const s = Math.max(0, Math.floor(seconds));
  return `${String(Math.floor(s / 60)).padStart(2, '0')}:${String(s % 60).padStart(2, '0')}`;
}

// Best times kept: the `keep` lowest, ascending, with `time` added.
export function addBestTime(times, time, keep = 5) {
  return [...times, time].filter((t) => Number.isFinite(t) && t >= 0).sort((a, b) => a - b).slice(0, keep);
}

// The saved game's found words replayed on a fresh `puzzle` (with its `words`): each saved entry
// {word, cells, color} counts only when the cells lie in the grid, spell that unfound hidden
// word and form a straight run; anything else is dropped. Returns the entries applied.
export function restoreFound(puzzle, saved) {
  const applied = [];
  if (!Array.isArray(saved)) return applied;
  for (const entry of saved) {
    if (!entry || !Array.isArray(entry.cells) || !Number.isInteger(entry.word)) continue;
    const word = puzzle.words[entry.word];
    if (!word || word.found) continue;
    const cells = entry.cells;
    const inGrid = cells.length > 0 && cells.every((c) => Array.isArray(c) && c.length === 2 &&
      Number.isInteger(c[0]) && Number.isInteger(c[1]) &&
      c[0] >= 0 && c[1] >= 0 && c[0] < puzzle.width && c[1] < puzzle.height);
    if (!inGrid) continue;
    const line = cells.length === 1 ? { index: 0, count: 1 } : lineBetween(cells[0], cells[cells.length - 1]);
    if (!line || line.count !== cells.length) continue;
    const expected = runOf(puzzle.width, puzzle.height, cells[0][0], cells[0][1], line.index, line.count);
    if (expected.some(([x, y], i) => x !== cells[i][0] || y !== cells[i][1])) continue;
    if (lettersOf(puzzle, cells) !== word.raw) continue;
    word.found = true;
    word.cells = cells;
    word.color = Number.isInteger(entry.color) ? entry.color : 0;
    applied.push(entry);
  }
  return applied;
}

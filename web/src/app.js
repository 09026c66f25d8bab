// The web edition's page: the puzzle from the WebAssembly core, played by pointer drag, two
// clicks or the keyboard under the game's rules, with codes, the daily puzzle, the clock, and the
// game in progress and the best times kept in the browser.
import { PuzzleCore, CoreError } from './core.js';
import {
  snapDrag, runOf, lettersOf, matchingWord, lineBetween, clockText, addBestTime, restoreFound,
} from './rules.js';
import { LanguageNames, interfaceLanguage, textsFor } from './texts.js';

const StoreKeys = Object.freeze({ game: 'lettergrove.game', best: 'lettergrove.best_times', language: 'lettergrove.language' });
// The grid's two line colours, then colours told apart by lightness as well as hue; drawn at the
// drag line's opacity.
const CapsuleColors = ['rgb(242,166,89)', 'rgb(87,179,168)', '#56B4E9', '#F0E442', '#D55E00', '#999999'];
const LineAlpha = 0.6;
const LineSizeRatio = 0.8;

const $ = (id) => document.getElementById(id);
const texts = textsFor(interfaceLanguage(navigator.languages ?? [navigator.language]));

const state = {
  core: null,
  manifest: null,
  loaded: new Set(),
  puzzle: null,   // {language, width, height, seed, code, letters, raw, words[{word, raw, cells, found, color}]}
  daily: null,    // the date of a daily puzzle, "YYYY-MM-DD"
  elapsed: 0,     // seconds, whole and fraction
  running: false,
  lastTick: 0,
  drag: null,     // {start: [x, y], cells, moved, color}
  anchor: null,   // [x, y]
  cursor: null,   // [x, y]
  nextColor: 0,
  completed: false,
};

// ---- storage (a full or refused store never stops the game) ----

function readStore(key, fallback) {
  try {
    const text = localStorage.getItem(key);
    return text == null ? fallback : JSON.parse(text);
  } catch {
    return fallback;
  }
}

function writeStore(key, value) {
  try {
    if (value === undefined) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Storage refused (private mode, full): the game goes on unsaved.
  }
}

function saveGame() {
  const p = state.puzzle;
  if (!p || state.completed) return;
  const found = [];
  p.words.forEach((w, i) => { if (w.found) found.push({ word: i, cells: w.cells, color: w.color }); });
  writeStore(StoreKeys.game, { code: p.code, daily: state.daily, elapsed: Math.floor(state.elapsed), found });
}

// ---- messages ----

function showMessage(text, isError = false) {
  const m = $('message');
  m.textContent = text;
  m.classList.toggle('error', isError);
  m.setAttribute('role', isError ? 'alert' : 'status');
  fitGrid();  // the message's lines move the grid
}

// ---- loading ----

async function ensureLanguage(language) {
  if (state.loaded.has(language)) return;
  const entry = state.manifest.languages.find((l) => l.code === language);
  if (!entry) throw new CoreError(1, `no lexicon for '${language}'`);
  const response = await fetch(`lex/${language}`);
  if (!response.ok) throw new CoreError(3, `the lexicon of '${language}' did not load (${response.status})`);
  state.core.loadLexicon(language, new Uint8Array(await response.arrayBuffer()));
  if (entry.letters) {
    const letters = await fetch(`lex/${language}.letters`);
    if (!letters.ok) throw new CoreError(3, `the letters of '${language}' did not load (${letters.status})`);
    state.core.loadLetters(language, await letters.text());
  }
  state.loaded.add(language);
}

function applyTheme(data) {
  const dark = matchMedia('(prefers-color-scheme: dark)').matches;
  const themes = data?.themes ?? [];
  const theme = (dark && themes.find((t) => t.name === 'Night')) ||
    themes.find((t) => t.name === data?.defaultThemeName) || themes[0];
  if (!theme) return;
  const vars = { TopBarBackground: '--bar-bg', TopBarText: '--bar-text', PanelBackground: '--panel-bg',
    PanelText: '--panel-text', ButtonBackground: '--button-bg', ButtonText: '--button-text' };
  for (const { targetGroup, color } of theme.entries) {
    if (vars[targetGroup] && /^#[0-9A-Fa-f]{6}$/.test(color)) document.documentElement.style.setProperty(vars[targetGroup], color);
  }
}

// ---- puzzles ----

function randomSeed() {
  const a = new Int32Array(1);
  crypto.getRandomValues(a);
  return a[0];
}

// The size of a new puzzle: as many cells of at least 34 px as the room gives, 8-16 each way.
function preferredSize() {
  const wide = innerWidth / innerHeight >= 1.25 && innerWidth >= 720;
  const roomW = wide ? innerWidth * 0.7 : innerWidth - 24;
  const roomH = innerHeight - (wide ? 170 : 330);
  const clamp = (v) => Math.max(8, Math.min(16, Math.floor(v / 34)));
  return [clamp(roomW), clamp(roomH)];
}

function todayUtc() {
  const d = new Date();
  return { year: d.getUTCFullYear(), month: d.getUTCMonth() + 1, day: d.getUTCDate(),
    text: d.toISOString().slice(0, 10) };
}

function takePuzzle(p, { daily = null, elapsed = 0, found = null } = {}) {
  p.words.forEach((w) => { w.found = false; w.color = 0; });
  state.puzzle = p;
  state.daily = daily;
  state.completed = false;
  state.drag = null;
  state.anchor = null;
  state.cursor = null;
  state.nextColor = 0;
  const restored = found ? restoreFound(p, found) : [];
  state.nextColor = restored.length;
  state.elapsed = elapsed;
  state.running = true;
  state.lastTick = performance.now();
  $('language').value = p.language;
  writeStore(StoreKeys.language, p.language);
  renderPuzzle();
  document.body.dataset.state = 'playing';
  if (p.words.every((w) => w.found)) finishPuzzle();
  else saveGame();
  if (!window.lgReadyAt) window.lgReadyAt = performance.now();
  return restored.length;
}

async function newGame(language) {
  await ensureLanguage(language);
  const [w, h] = preferredSize();
  takePuzzle(state.core.build(language, w, h, randomSeed()));
  showMessage('');
  setHash(null);
}

async function dailyGame(language) {
  await ensureLanguage(language);
  const t = todayUtc();
  const p = state.core.buildDaily(t.year, t.month, t.day, language);
  // Today's puzzle already under way comes back as it was.
  const saved = readStore(StoreKeys.game, null);
  const progress = saved && saved.code === p.code ? savedProgress(saved) : {};
  const restored = takePuzzle(p, { ...progress, daily: t.text });
  showMessage(restored ? texts.get('restored') : '');
  setHash(p.code);
}

// Opens the puzzle of a code, with the saved progress when it is that puzzle's; false (with the
// reason shown) for a code that names none.
async function openCode(code, saved = null) {
  const trimmed = code.trim();
  const problem = codeProblem(trimmed);
  if (problem) {
    showMessage(texts.get('badCode', trimmed, problem), true);
    return false;
  }
  await ensureLanguage(state.core.decodeCode(trimmed).language);
  const p = state.core.buildCode(trimmed);
  const progress = saved && saved.code === p.code ? savedProgress(saved) : {};
  const restored = takePuzzle(p, progress);
  showMessage(restored ? texts.get('restored') : '');
  return true;
}

// Why a code names no puzzle (the core's reason), or null.
function codeProblem(code) {
  try {
    state.core.decodeCode(code);
    return null;
  } catch (e) {
    if (e instanceof CoreError) return e.message;
    throw e;
  }
}

function setHash(code) {
  const url = new URL(location.href);
  url.hash = code ? `code=${code}` : '';
  history.replaceState(null, '', code ? url.href : url.href.replace(/#$/, ''));
}

function codeFromHash() {
  const m = /^#code=(.*)$/.exec(location.hash);
  if (!m) return null;
  try {
    return decodeURIComponent(m[1]);
  } catch {
    return m[1];  // a stray "%": shown as typed, and refused as a code
  }
}

// ---- drawing ----

function cellId(x, y) {
  return `cell-${x}-${y}`;
}

function fitGrid() {
  const p = state.puzzle;
  if (!p) return;
  const box = $('grid-box');
  const wide = matchMedia('(min-aspect-ratio: 5/4) and (min-width: 720px)').matches;
  // A narrow window keeps room for the first lines of the word list; the rest scrolls.
  const listRoom = wide ? 0 : 90;
  const top = box.getBoundingClientRect().top + scrollY;
  const roomW = (wide ? box.parentElement.clientWidth : document.documentElement.clientWidth - 24);
  const roomH = Math.max(innerHeight - top - listRoom - 40, innerHeight * 0.45);
  const cell = Math.max(18, Math.min(72, Math.floor(Math.min(roomW / p.width, roomH / p.height))));
  box.style.setProperty('--cell', `${cell}px`);
}

function renderPuzzle() {
  const p = state.puzzle;
  const grid = $('grid');
  grid.replaceChildren();
  grid.style.setProperty('--columns', p.width);
  grid.setAttribute('aria-rowcount', p.height);
  grid.setAttribute('aria-colcount', p.width);
  grid.setAttribute('aria-label', texts.get('grid'));
  // Rows from the top of the screen: row 0 of the puzzle is the bottom row.
  for (let r = 0; r < p.height; ++r) {
    const y = p.height - 1 - r;
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    row.setAttribute('aria-rowindex', r + 1);
    for (let x = 0; x < p.width; ++x) {
      const cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      cell.setAttribute('aria-colindex', x + 1);
      cell.id = cellId(x, y);
      cell.dataset.x = x;
      cell.dataset.y = y;
      cell.textContent = p.letters[y][x];
      row.append(cell);
    }
    grid.append(row);
  }
  $('capsules').setAttribute('viewBox', `0 0 ${p.width} ${p.height}`);
  $('title').textContent = state.daily ? texts.get('dailyOf', state.daily) : p.code;
  fitGrid();
  drawCapsules();
  renderWords();
  renderClock();
}

function renderWords() {
  const p = state.puzzle;
  const list = $('words');
  list.replaceChildren();
  p.words.forEach((w) => {
    const li = document.createElement('li');
    li.textContent = w.word;
    if (w.found) {
      li.className = 'found';
      li.setAttribute('aria-label', `${w.word} ✓`);
    }
    list.append(li);
  });
  $('counter').textContent = texts.get('found', p.words.filter((w) => w.found).length, p.words.length);
}

// A capsule from the first to the last cell (in screen cell units), over the letters' cells.
function capsule(cells, color, opacity) {
  const p = state.puzzle;
  const ns = 'http://www.w3.org/2000/svg';
  const line = document.createElementNS(ns, 'line');
  const [x1, y1] = cells[0];
  const [x2, y2] = cells[cells.length - 1];
  const sx = (x) => x + 0.5;
  const sy = (y) => p.height - 1 - y + 0.5;
  const single = cells.length === 1;
  line.setAttribute('x1', sx(x1) - (single ? 0.05 : 0));
  line.setAttribute('y1', sy(y1));
  line.setAttribute('x2', sx(x2) + (single ? 0.05 : 0));
  line.setAttribute('y2', sy(y2));
  line.setAttribute('stroke', color);
  line.setAttribute('stroke-opacity', opacity);
  line.setAttribute('stroke-width', LineSizeRatio);
  return line;
}

function drawCapsules() {
  const p = state.puzzle;
  const svg = $('capsules');
  svg.replaceChildren();
  for (const w of p.words) if (w.found) svg.append(capsule(w.cells, CapsuleColors[w.color % CapsuleColors.length], LineAlpha));
  if (state.drag) {
    const current = capsule(state.drag.cells, CapsuleColors[state.drag.color % CapsuleColors.length], LineAlpha);
    current.classList.add('current');
    svg.append(current);
  }
  document.querySelectorAll('#grid .anchor, #grid .cursor').forEach((c) => c.classList.remove('anchor', 'cursor'));
  if (state.anchor) $(cellId(...state.anchor))?.classList.add('anchor');
  if (state.cursor) {
    const c = $(cellId(...state.cursor));
    c?.classList.add('cursor');
    $('grid').setAttribute('aria-activedescendant', cellId(...state.cursor));
  }
  for (const el of document.querySelectorAll('#grid [role="gridcell"]')) el.removeAttribute('aria-selected');
  for (const w of p.words) if (w.found) for (const [x, y] of w.cells) $(cellId(x, y))?.setAttribute('aria-selected', 'true');
}

function renderClock() {
  $('clock').textContent = clockText(state.elapsed);
}

// ---- play ----

// The selection a drag from `start` to the pointer gives; a found word ends the drag.
function dragTo(clientX, clientY) {
  const p = state.puzzle;
  const d = state.drag;
  const rect = $('grid').getBoundingClientRect();
  const cell = rect.width / p.width;
  const cx = rect.left + (d.start[0] + 0.5) * cell;
  const cy = rect.top + (p.height - 1 - d.start[1] + 0.5) * cell;
  const { index, length } = snapDrag(clientX - cx, clientY - cy, cell);
  d.cells = runOf(p.width, p.height, d.start[0], d.start[1], index, length + 1);
  if (d.cells.length > 1) d.moved = true;
  return trySelection();
}

// Marks the hidden word the current selection spells, if any; true when one was found.
function trySelection() {
  const p = state.puzzle;
  const d = state.drag;
  const i = matchingWord(p.words, lettersOf(p, d.cells));
  if (i < 0) {
    drawCapsules();
    return false;
  }
  const w = p.words[i];
  w.found = true;
  w.cells = d.cells;
  w.color = d.color;
  state.drag = null;
  state.nextColor += 1;
  drawCapsules();
  renderWords();
  if (p.words.every((x) => x.found)) finishPuzzle();
  else saveGame();
  return true;
}

function startDrag(x, y) {
  state.drag = { start: [x, y], cells: [[x, y]], moved: false, color: state.nextColor };
  drawCapsules();
}

// A click on a letter: anchor it, select the run from the anchor to it, or move the anchor.
function clickCell(x, y) {
  const a = state.anchor;
  if (a && a[0] === x && a[1] === y) {
    state.anchor = null;
  } else if (a && lineBetween(a, [x, y])) {
    const { index, count } = lineBetween(a, [x, y]);
    state.anchor = null;
    state.drag = { start: a, cells: runOf(state.puzzle.width, state.puzzle.height, a[0], a[1], index, count),
      moved: true, color: state.nextColor };
    trySelection();
    state.drag = null;
  } else {
    state.anchor = [x, y];
  }
  drawCapsules();
}

function cellAt(clientX, clientY) {
  const p = state.puzzle;
  const rect = $('grid').getBoundingClientRect();
  const cell = rect.width / p.width;
  const cx = Math.floor((clientX - rect.left) / cell);
  const r = Math.floor((clientY - rect.top) / cell);
  if (cx < 0 || r < 0 || cx >= p.width || r >= p.height) return null;
  return [cx, p.height - 1 - r];
}

function finishPuzzle() {
  if (state.completed) return;
  state.completed = true;
  state.running = false;
  const seconds = Math.floor(state.elapsed);
  writeStore(StoreKeys.game, undefined);
  const best = addBestTime(readStore(StoreKeys.best, []).filter(Number.isFinite), seconds);
  writeStore(StoreKeys.best, best);
  renderClock();
  document.body.dataset.state = 'solved';
  $('end-time').textContent = texts.get('solvedIn', seconds);
  const list = $('best-times');
  list.replaceChildren(...best.map((t) => {
    const li = document.createElement('li');
    li.textContent = texts.get('seconds', t);
    return li;
  }));
  const dialog = $('end');
  if (!dialog.open) dialog.showModal?.();
}

function wireInput() {
  const box = $('grid-box');
  box.addEventListener('pointerdown', (e) => {
    if (!state.puzzle || state.completed || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const c = cellAt(e.clientX, e.clientY);
    if (!c) {
      if (state.anchor) { state.anchor = null; drawCapsules(); }
      return;
    }
    e.preventDefault();
    $('grid').focus({ preventScroll: true });
    box.setPointerCapture(e.pointerId);
    startDrag(c[0], c[1]);
  });
  box.addEventListener('pointermove', (e) => {
    if (!state.drag) return;
    dragTo(e.clientX, e.clientY);
  });
  const release = (e) => {
    if (!state.drag) return;
    const found = dragTo(e.clientX, e.clientY);
    const d = state.drag;
    state.drag = null;
    if (!found && d && !d.moved && e.type === 'pointerup') clickCell(d.start[0], d.start[1]);
    else drawCapsules();
  };
  box.addEventListener('pointerup', release);
  box.addEventListener('pointercancel', release);
  document.addEventListener('pointerdown', (e) => {
    if (state.anchor && !box.contains(e.target)) { state.anchor = null; drawCapsules(); }
  });

  $('grid').addEventListener('keydown', (e) => {
    const p = state.puzzle;
    if (!p || state.completed) return;
    const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
    if (moves[e.key] || ['Home', 'End', 'PageUp', 'PageDown'].includes(e.key)) {
      e.preventDefault();
      if (!state.cursor) {
        state.cursor = [0, p.height - 1];
      } else {
        let [x, y] = state.cursor;
        if (moves[e.key]) { x += moves[e.key][0]; y += moves[e.key][1]; }
        if (e.key === 'Home') x = 0;
        if (e.key === 'End') x = p.width - 1;
        if (e.key === 'PageUp') y = p.height - 1;
        if (e.key === 'PageDown') y = 0;
        state.cursor = [Math.max(0, Math.min(p.width - 1, x)), Math.max(0, Math.min(p.height - 1, y))];
      }
      drawCapsules();
    } else if ((e.key === 'Enter' || e.key === ' ') && state.cursor) {
      e.preventDefault();
      clickCell(...state.cursor);
    } else if (e.key === 'Escape' && state.anchor) {
      e.preventDefault();
      state.anchor = null;
      drawCapsules();
    }
  });
}

function tick() {
  const now = performance.now();
  if (state.running && !document.hidden) {
    const before = Math.floor(state.elapsed);
    state.elapsed += (now - state.lastTick) / 1000;
    if (Math.floor(state.elapsed) !== before) {
      renderClock();
      saveGame();
    }
  }
  state.lastTick = now;
}

async function guarded(body) {
  try {
    await body();
  } catch (e) {
    showMessage(texts.get('failed', e.message), true);
    if (!(e instanceof CoreError)) console.error(e);
  }
}

async function share() {
  const p = state.puzzle;
  if (!p) return;
  const url = new URL(location.href);
  url.hash = `code=${p.code}`;
  setHash(p.code);
  const link = url.href;
  try {
    if (!navigator.clipboard?.writeText) throw new Error('no clipboard');
    await navigator.clipboard.writeText(link);
    $('share-fallback').hidden = true;
    showMessage(texts.get('copied', link));
  } catch {
    $('share-link').value = link;
    $('share-fallback').hidden = false;
    $('share-link').select();
  }
}

async function start() {
  for (const el of document.querySelectorAll('[data-text]')) el.textContent = texts.get(el.dataset.text);
  document.documentElement.lang = interfaceLanguage(navigator.languages ?? [navigator.language]);
  showMessage(texts.get('loading'));
  const [core, manifest, themes] = await Promise.all([
    fetch('lettergrove.wasm').then((r) => PuzzleCore.load(r)),
    fetch('lex/index.json').then((r) => r.json()),
    fetch('ThemesData.json').then((r) => (r.ok ? r.json() : null)).catch(() => null),
  ]);
  state.core = core;
  state.manifest = manifest;
  applyTheme(themes);
  const select = $('language');
  for (const { code } of manifest.languages) select.add(new Option(LanguageNames[code] ?? code, code));
  const known = (l) => manifest.languages.some((m) => m.code === l);
  const stored = readStore(StoreKeys.language, null);
  const language = known(stored) ? stored : (known(interfaceLanguage(navigator.languages)) ? interfaceLanguage(navigator.languages) : 'en');
  select.value = language;

  wireInput();
  $('new-game').addEventListener('click', () => guarded(() => newGame($('language').value)));
  $('end-new-game').addEventListener('click', () => guarded(() => newGame($('language').value)));
  $('daily').addEventListener('click', () => guarded(() => dailyGame($('language').value)));
  $('share').addEventListener('click', () => guarded(share));
  select.addEventListener('change', () => guarded(() => newGame(select.value)));
  $('code-form').addEventListener('submit', (e) => {
    e.preventDefault();
    guarded(async () => {
      const code = $('code-input').value;
      if (await openCode(code)) setHash(state.puzzle.code);
    });
  });
  addEventListener('hashchange', () => guarded(async () => {
    const code = codeFromHash();
    if (code && code !== state.puzzle?.code) await openCode(code);
  }));
  addEventListener('resize', fitGrid);
  document.addEventListener('visibilitychange', () => { state.lastTick = performance.now(); saveGame(); });
  addEventListener('pagehide', saveGame);
  setInterval(tick, 250);

  await guarded(async () => {
    const saved = readStore(StoreKeys.game, null);
    const code = codeFromHash();
    if (code) {
      // A link opens its puzzle; the game in progress comes back with it when it is that puzzle.
      if (await openCode(code, saved)) return;
    } else if (saved && typeof saved.code === 'string' && !codeProblem(saved.code)) {
      await openCode(saved.code, saved);
      return;
    }
    if (!state.puzzle) {
      const message = $('message').textContent;
      await newGame(language);
      if (code) showMessage(message, true);
    }
  });
}

function savedProgress(saved) {
  const elapsed = Number.isFinite(saved.elapsed) && saved.elapsed >= 0 ? saved.elapsed : 0;
  const daily = typeof saved.daily === 'string' && /^\d{4}-\d\d-\d\d$/.test(saved.daily) ? saved.daily : null;
  return { elapsed, found: saved.found, daily };
}

start().catch((e) => {
  showMessage(texts.get('failed', e.message), true);
  console.error(e);
});

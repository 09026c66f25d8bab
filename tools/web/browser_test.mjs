// The web edition in a real browser: Debian's chromium, headless, driven by puppeteer-core, on
// the page lettergrove-api --static serves. Opens a code as wsgen names it and checks the page's
// accessible grid against wsgen's puzzle, finds words by a pointer drag, by two clicks and by
// the keyboard, reloads to the game restored, solves a puzzle, and opens a mistyped code.
//
//   node tools/web/browser_test.mjs --api BIN --wsgen BIN [--root DIR] [--chromium BIN]
//                                   [--screenshots DIR] [--loads N]
// --loads N also loads the page N more times and prints the median time to a playable grid.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PuzzleCore } from '../../web/src/core.js';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = path.resolve(option('root', fileURLToPath(new URL('../..', import.meta.url))));
const apiBin = option('api');
const wsgenBin = option('wsgen');
const chromium = option('chromium', '/usr/bin/chromium');
const screenshots = option('screenshots', null);
const loads = Number(option('loads', '0'));
if (!apiBin || !wsgenBin) {
  console.error('usage: node tools/web/browser_test.mjs --api BIN --wsgen BIN [--root DIR] [--chromium BIN] [--screenshots DIR] [--loads N]');
  process.exit(2);
}
const dist = path.join(root, 'web/dist');
if (!fs.existsSync(path.join(dist, 'lettergrove.wasm'))) {
  console.error('browser_test: web/dist is missing (tools/web/build.sh builds it)');
  process.exit(77);
}

const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  return ok;
};

// ---- the server ----

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(apiBin, ['--port', '0', '--static', dist], { stdio: ['ignore', 'ignore', 'pipe'] });
    let text = '';
    const timer = setTimeout(() => reject(new Error(`lettergrove-api did not start: ${text}`)), 10000);
    server.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /serving the files of .* on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({ server, base: m[1] });
      }
    });
    server.on('exit', (code) => reject(new Error(`lettergrove-api ended (${code}): ${text}`)));
  });
}

// ---- the expected puzzle, from wsgen ----

const core = await PuzzleCore.load(fs.readFileSync(path.join(dist, 'lettergrove.wasm')));
const wsgenJson = (...a) => JSON.parse(execFileSync(wsgenBin, [...a, '--format', 'json'], { encoding: 'utf8' }).split('\n')[0]);

// The code of a key as wsgen prints it (its JSON "code" member, which must be the core's too), and
// the puzzle wsgen prints for that code.
function wsgenPuzzle(language, width, height, seed) {
  const { code } = wsgenJson('--lang', language, '--size', `${width}x${height}`, '--seed', String(seed));
  check(code === core.encodeCode(language, width, height, seed), `the core encodes ${language} ${width}x${height} seed ${seed} as wsgen does (${code})`);
  return { code, puzzle: wsgenJson('--code', code) };
}

// ---- the page ----

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lg-web-chromium-'));
const { server, base } = await startServer();
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-dev-shm-usage'],
});
const problems = [];

async function openPage(url, { width = 480, height = 800, languages = null } = {}) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  await page.setViewport({ width, height });
  if (languages)
    await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, 'languages', { get: () => l }), languages);
  await page.goto(url);
  await page.waitForSelector('body[data-state="playing"], body[data-state="solved"]', { timeout: 15000 });
  return page;
}

const readGrid = (page) => page.$$eval('#grid[role="grid"] > [role="row"]', (rows) =>
  rows.map((r) => [...r.querySelectorAll(':scope > [role="gridcell"]')].map((c) => c.textContent)));
const foundWords = (page) => page.$$eval('#words li.found', (items) => items.map((i) => i.textContent));
const cellCentre = (page, [x, y]) => page.$eval(`#cell-${x}-${y}`, (el) => {
  const r = el.getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
});

async function drag(page, from, to) {
  const [x1, y1] = await cellCentre(page, from);
  const [x2, y2] = await cellCentre(page, to);
  await page.mouse.move(x1, y1);
  await page.mouse.down();
  await page.mouse.move(x2, y2, { steps: 8 });
  await page.mouse.up();
}

async function clickCell(page, cell) {
  const [x, y] = await cellCentre(page, cell);
  await page.mouse.click(x, y);
}

async function shot(page, name) {
  if (screenshots) await page.screenshot({ path: path.join(screenshots, `${name}.png`) });
}

let loadFigures = null;
try {
  // 1. A code opens its puzzle: the accessible grid holds wsgen's letters (row 0 at the bottom).
  const { code, puzzle } = wsgenPuzzle('fr', 11, 13, 4242);
  const page = await openPage(`${base}#code=${code}`);
  const grid = await readGrid(page);
  check(JSON.stringify(grid) === JSON.stringify([...puzzle.letters].reverse().map((row) => [...row])),
    `the page's grid is not wsgen's puzzle for ${code}:\n${grid.map((r) => r.join('')).join('\n')}`);
  const listed = await page.$$eval('#words li', (items) => items.map((i) => i.textContent));
  check(JSON.stringify([...listed].sort()) === JSON.stringify(puzzle.words.map((w) => w.word).sort()),
    `the word list is not wsgen's: ${listed.join(' ')}`);
  await shot(page, 'code-480x800');

  // 2. A drag from the last letter to the first finds nothing; from first to last finds the word.
  const [w0, w1, w2] = puzzle.words;
  const reversed = [...w0.word].reverse().join('');
  if (reversed !== w0.word && !puzzle.words.some((w) => w.word === reversed)) {
    await drag(page, w0.cells.at(-1), w0.cells[0]);
    check((await foundWords(page)).length === 0, 'a drag against the reading direction found a word');
  }
  await drag(page, w0.cells[0], w0.cells.at(-1));
  check((await foundWords(page)).includes(w0.word), `a drag over ${w0.word} did not find it`);

  // 3. Two clicks: the first letter, then the last.
  await clickCell(page, w1.cells[0]);
  check(await page.$eval(`#cell-${w1.cells[0][0]}-${w1.cells[0][1]}`, (el) => el.classList.contains('anchor')),
    'a click did not anchor the letter');
  await clickCell(page, w1.cells.at(-1));
  check((await foundWords(page)).includes(w1.word), `two clicks on ${w1.word} did not find it`);

  // 4. The keyboard: the cursor starts at the top-left letter; arrows, Enter, arrows, Enter.
  await page.focus('#grid');
  const moveTo = async (from, [x, y]) => {
    let [cx, cy] = from;
    while (cx < x) { await page.keyboard.press('ArrowRight'); ++cx; }
    while (cx > x) { await page.keyboard.press('ArrowLeft'); --cx; }
    while (cy < y) { await page.keyboard.press('ArrowUp'); ++cy; }
    while (cy > y) { await page.keyboard.press('ArrowDown'); --cy; }
    return [cx, cy];
  };
  await page.keyboard.press('ArrowRight');  // shows the cursor on the top-left letter
  let at = [0, puzzle.height - 1];
  at = await moveTo(at, w2.cells[0]);
  await page.keyboard.press('Enter');
  at = await moveTo(at, w2.cells.at(-1));
  await page.keyboard.press('Space');
  check((await foundWords(page)).includes(w2.word), `the keyboard did not find ${w2.word}`);
  check((await page.$eval('#counter', (el) => el.textContent)) === `3 / ${puzzle.words.length}`, 'the counter is not 3 / N');

  // 5. Reload: the same puzzle with its three words and its clock.
  await new Promise((r) => setTimeout(r, 1100));
  const clockBefore = await page.$eval('#clock', (el) => el.textContent);
  await page.reload();
  await page.waitForSelector('body[data-state="playing"]');
  check(JSON.stringify(await readGrid(page)) === JSON.stringify(grid), 'the reloaded page shows another puzzle');
  const restored = await foundWords(page);
  check([w0, w1, w2].every((w) => restored.includes(w.word)), `the reload kept ${restored.join(', ')}`);
  const clockAfter = await page.$eval('#clock', (el) => el.textContent);
  check(clockAfter >= clockBefore && clockAfter !== '00:00', `the clock went from ${clockBefore} to ${clockAfter}`);
  check((await page.$$eval('#capsules line', (l) => l.length)) === 3, 'the restored words have no capsules');
  await shot(page, 'restored-480x800');

  // 6. Share puts the link to the puzzle on the clipboard, or shows it.
  await browser.defaultBrowserContext().overridePermissions(base.replace(/\/$/, ''), ['clipboard-read', 'clipboard-sanitized-write']);
  await page.click('#share');
  await page.waitForFunction(() => /#code=/.test(document.querySelector('#message').textContent) ||
    !document.querySelector('#share-fallback').hidden);
  const shared = await page.evaluate(async () => {
    const fallback = document.querySelector('#share-fallback');
    if (!fallback.hidden) return document.querySelector('#share-link').value;
    return navigator.clipboard.readText().catch(() => document.querySelector('#message').textContent);
  });
  check(shared.includes(`#code=${code}`), `Share gave ${shared}`);

  // 7. Printing shows the puzzle and its list, not the controls.
  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => ({
    controls: getComputedStyle(document.querySelector('.controls')).display,
    grid: document.querySelector('#grid').getBoundingClientRect().width,
    words: document.querySelectorAll('#words li').length,
  }));
  check(printed.controls === 'none' && printed.grid > 0 && printed.words === puzzle.words.length,
    `print layout: ${JSON.stringify(printed)}`);
  await page.emulateMediaType(null);
  await page.close();

  // 8. A phone held upright: the grid fits across; the daily puzzle is 12 x 12 for today (UTC).
  const phone = await openPage(`${base}`, { width: 360, height: 640 });
  const overflow = await phone.evaluate(() => document.scrollingElement.scrollWidth - innerWidth);
  check(overflow <= 0, `the page is ${overflow} px wider than a 360 px screen`);
  await phone.click('#daily');
  await phone.waitForFunction(() => /#code=/.test(location.hash));
  const dailyGrid = await readGrid(phone);
  const today = new Date().toISOString().slice(0, 10);
  check(dailyGrid.length === 12 && dailyGrid.every((r) => r.length === 12), 'the daily puzzle is not 12 x 12');
  check((await phone.$eval('#title', (el) => el.textContent)).includes(today), 'the daily puzzle does not name today');
  const dailyCode = decodeURIComponent((await phone.evaluate(() => location.hash)).slice('#code='.length));
  // The daily seed: FNV-1a (32 bits) of "YYYY-MM-DD:" and the language, as a signed number.
  // The page keeps the language it last played (French, from the code above).
  const language = await phone.$eval('#language', (el) => el.value);
  check(language === 'fr', `the page's language is ${language}, not the last one played`);
  let hash = 0x811c9dc5;
  for (const byte of Buffer.from(`${today}:${language}`)) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  const daily = wsgenPuzzle(language, 12, 12, hash | 0);
  check(dailyCode === daily.code, `the daily code ${dailyCode} is not today's (${daily.code})`);
  const expectedDaily = daily.puzzle;
  check(JSON.stringify(dailyGrid) === JSON.stringify([...expectedDaily.letters].reverse().map((r) => [...r])),
    'the daily puzzle is not the one wsgen builds for its key');
  await shot(phone, 'daily-360x640');
  await phone.close();

  // 9. A small puzzle solved to the end: the end dialog with the best time; nothing to restore.
  const small = wsgenPuzzle('en', 6, 6, 31);
  const solve = await openPage(`${base}#code=${small.code}`, { width: 1280, height: 800 });
  for (const w of small.puzzle.words) await drag(solve, w.cells[0], w.cells.at(-1));
  await solve.waitForSelector('dialog#end[open]', { timeout: 5000 }).catch(() => null);
  const end = await solve.evaluate(() => ({
    open: document.querySelector('#end').open,
    best: [...document.querySelectorAll('#best-times li')].map((li) => li.textContent),
    saved: localStorage.getItem('lettergrove.game'),
  }));
  check(end.open && end.best.length >= 1 && end.saved === null, `after the last word: ${JSON.stringify(end)}`);
  await shot(solve, 'solved-1280x800');
  await solve.close();

  // 10. A code that opens no puzzle says why, and a playable puzzle is there instead.
  const mistyped = code.slice(0, -1) + (code.at(-1) === '0' ? '1' : '0');
  const badCodes = [
    [mistyped, mistyped, /mistyped/],
    ['ABC', 'ABC', /12 characters/],
    ['%E0%A4%A', '%E0%A4%A', /./],
    ['08D1-34HA-GS1H%21', '08D1-34HA-GS1H!', /not a puzzle code character/],
  ];
  for (const [hash, shown, reason] of badCodes) {
    const wrong = await openPage(`${base}#code=${hash}`);
    const message = await wrong.$eval('#message', (el) => ({ text: el.textContent, error: el.classList.contains('error'), role: el.getAttribute('role') }));
    check(message.error && message.role === 'alert' && message.text.includes(shown) && reason.test(message.text),
      `the code ${hash} showed ${JSON.stringify(message)}`);
    check((await readGrid(wrong)).length > 0, `no puzzle after the code ${hash}`);
    if (hash === mistyped) await shot(wrong, 'bad-code-480x800');
    await wrong.close();
  }

  // 11. The interface speaks the browser's language among the game's eight.
  const german = await openPage(`${base}#code=${small.code}`, { languages: ['de-AT', 'en'] });
  const words = await german.evaluate(() => ({
    lang: document.documentElement.lang,
    newGame: document.querySelector('#new-game').textContent,
    share: document.querySelector('#share').textContent,
  }));
  check(words.lang === 'de' && words.newGame === 'Neues Spiel' && words.share === 'Teilen',
    `a German browser got ${JSON.stringify(words)}`);
  await german.close();

  // Figures: page load to a playable grid, fresh profile state each time (no stored game).
  if (loads > 0) {
    const times = [];
    for (let i = 0; i < loads; ++i) {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.goto(`${base}#code=${code}`);
      await p.waitForSelector('body[data-state="playing"]');
      times.push(await p.evaluate(() => window.lgReadyAt));
      await context.close();
    }
    times.sort((a, b) => a - b);
    loadFigures = { median: times[Math.floor(times.length / 2)], min: times[0], max: times.at(-1) };
  }
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}

failures.push(...problems);
if (failures.length) {
  console.error(failures.map((f) => `FAIL: ${f}`).join('\n'));
  process.exit(1);
}
if (loadFigures)
  console.log(`browser_test: page load to a playable grid: median ${loadFigures.median.toFixed(0)} ms (${loadFigures.min.toFixed(0)}-${loadFigures.max.toFixed(0)}) over ${loads} loads`);
console.log('browser_test: all checks pass');

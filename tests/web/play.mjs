// play.mjs — the browser game played in a real Chromium: its language, pictures added, kept and removed through the page's bar, a whole game by keys, taps and clicks, a game resumed after a reload, Escape.
//
//   node tests/web/play.mjs ROOT TILE_BOARD
// ROOT is the repository (its dist/web is served, or WEB_DIST's folder), TILE_BOARD the native
// build's tests/tile_board. The frame is read from screenshots of the canvas with the window tests'
// own checks (tests/web/checks.bash runs them), at the size where the canvas shows it 1:1, and from
// the canvas's own pixels where a check compares one part of the frame with another.
// On a failure the last screenshot and the whole page are kept, and their paths printed.
import { readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { launch, nextPresent, openPage, presentCount, press, runAndExit, scratch, screens, serve } from './lib.mjs';

const [root, tileBoard] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root || !tileBoard) {
  console.error('usage: node play.mjs ROOT TILE_BOARD');
  process.exit(2);
}
const dist = resolve(process.env.WEB_DIST ?? join(root, 'dist/web'));
const work = await scratch('tilora-web-');
const started = Date.now();

const server = await serve(dist);
const chromium = await launch();
const { page, errors } = await openPage(chromium.browser, { touch: true });
const { fail, tool, holds, points, pixel, shoot, shotWhen, frameWhen } = screens(page, root, tileBoard, work);

// Where the canvas's top left corner is on the page, once it is laid out.
const canvasAt = { x: 0, y: 0 };

// The ways of pressing the game's left button at a point of the frame: a tap on a touch screen
// (down and up at once) and mouse clicks held 10 ms and 90 ms. Each is one press, whatever the
// game's passes it spans.
const PRESSES = [
  ['tap', (fx, fy) => page.touchscreen.tap(canvasAt.x + fx, canvasAt.y + fy)],
  ['10 ms click', (fx, fy) => page.mouse.click(canvasAt.x + fx, canvasAt.y + fy, { delay: 10 })],
  ['90 ms click', (fx, fy) => page.mouse.click(canvasAt.x + fx, canvasAt.y + fy, { delay: 90 })],
];
// The pointer taken off the list's rows (the list follows a pointer resting on them), to the
// frame's bottom left corner, where no screen has anything to point at.
const parkPointer = () => page.mouse.move(canvasAt.x + 20, canvasAt.y + 470);

// The title's prompt as written, "- Push to Z_Key! or Mouse Click!! -", runs four characters
// further right than the English "- Press Z or click the mouse! -": the texts as written have ink
// from x 440 to 470, the English none.
const PROMPT_END = ['440', '336', '30', '24'];
const LANGUAGES = [
  [['de-DE', 'en-US'], 'English'],
  [['fr'], 'English'],
  [['ja-JP'], 'as written'],
];

// The strip over the foot of the play screen (y 458 to 479): its top row, above its text, all of its
// shade. Its clock, "m:ss", has a character in each 8 pixels from x 300.
const STRIP_TOP = [0, 458, 640, 1];
const CLOCK = [0, 1, 2, 3].map((n) => [300 + 8 * n, 458, 8, 22]);
function stripShown(row) {
  let shade = 0;
  for (let i = 0; i < row.length; i += 4) shade += row[i] === 24 && row[i + 1] === 24 && row[i + 2] === 24;
  return shade > 600;
}
const same = (a, b) => a.join() === b.join();
// Under a minute, the clock's minutes are a 0: its tens of seconds are the same 0 from 0:00 to 0:09,
// and another digit from 0:10 on.
const tenSecondsOrMore = (top, minutes, colon, tens) => stripShown(top) && !same(minutes, tens);

// The list's OK button (x 111 to 289, y 311 to 389) lies over the board's cells 8, 9, 12 and 13:
// a point of it over a cell in the gap's line, where a press that went on into the game would slide
// tiles.
const OK_OVER = [[8, 135, 335], [9, 225, 335], [12, 135, 375], [13, 225, 375]];
function okPoint(board) {
  const gap = board.split(' ').indexOf('0');
  const inLine = ([cell]) => cell !== gap && (cell % 4 === gap % 4 || Math.floor(cell / 4) === Math.floor(gap / 4));
  const [, fx, fy] = OK_OVER.find(inLine) ?? OK_OVER[1];
  return [fx, fy];
}

// The names the page's bar lists under "Your pictures".
const addedNames = () => page.$$eval('#added-pictures li .name', (spans) => spans.map((s) => s.textContent.trim()));
async function waitForAdded(name, present) {
  try {
    await page.waitForFunction(
      (n, want) => [...document.querySelectorAll('#added-pictures li .name')].some((s) => s.textContent.trim() === n) === want,
      { timeout: 10000 },
      name,
      present,
    );
  } catch {
    fail(`expected ${name} ${present ? 'in' : 'gone from'} #added-pictures, which lists ${JSON.stringify(await addedNames())}`);
  }
}

async function addThroughChooser(...paths) {
  const input = await page.$('#picture-files');
  if (!input) fail('the page has no #picture-files');
  await input.uploadFile(...paths);
}

// In the page: the longest time held by an unfinished game the player's folder keeps in IndexedDB
// (where IDBFS stores each file of /player under its path, in the database named after the folder),
// -1 for none; false while that is less than `least`.
async function storedGameAtLeast(least) {
  const longest = await new Promise((done, failed) => {
    const open = indexedDB.open('/player');
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        done(-1);
        return;
      }
      let most = -1;
      const walk = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      walk.onerror = () => failed(walk.error);
      walk.onsuccess = () => {
        const at = walk.result;
        if (!at) {
          db.close();
          done(most);
          return;
        }
        if (/\/game-[^/]*\.json$/.test(at.key) && at.value.contents) {
          const text = new TextDecoder().decode(at.value.contents);
          most = Math.max(most, Number(text.match(/"milliseconds"\s*:\s*(\d+)/)?.[1] ?? -1));
        }
        at.continue();
      };
    };
  });
  return longest >= least ? longest : false;
}

async function waitForStoredGame(milliseconds) {
  try {
    await page.waitForFunction(storedGameAtLeast, { timeout: 10000, polling: 200 }, milliseconds);
  } catch {
    const longest = await page.evaluate(storedGameAtLeast, -1).catch((error) => error.message);
    fail(`expected an unfinished game of ${milliseconds} ms or more stored in IndexedDB, the longest there holds ${longest}`);
  }
}

// The board of a shot, cells row by row, 0 for the gap.
const boardOf = (shot) => tool('read', shot, '4').out;
// A board drawn whole and still: the gap (of which the strip may hide the foot) and the grid black,
// and every cell showing a whole tile. A frame going black before the deal, or of tiles gliding, is none.
const atRest = (shot) => Number(tool('count', shot, '0,0,0', '0', '0', '640', '458').out) > 15000 && tool('solve', shot).ok;
// The board after a click on cell `cell` of the gap's row or column: the tiles between slide
// one cell towards the gap, which takes the clicked cell's place.
function slid(board, cell) {
  const cells = board.split(' ').map(Number);
  const gap = cells.indexOf(0);
  const step = Math.abs(cell - gap) < 4 ? Math.sign(gap - cell) : 4 * Math.sign(gap - cell);
  for (let k = gap; k !== cell; k -= step) cells[k] = cells[k - step];
  cells[cell] = 0;
  return cells.join(' ');
}
// A cell beside the gap, and the frame's point at its centre.
function besideGap(board) {
  const gap = board.split(' ').indexOf('0');
  const cell = [gap % 4 > 0 && gap - 1, gap % 4 < 3 && gap + 1, gap >= 4 && gap - 4, gap + 4].find((c) => c !== false);
  return [cell, 160 * (cell % 4) + 80, 120 * Math.floor(cell / 4) + 60];
}

async function playToSolved() {
  // A press lost on a loaded machine leaves the board unsolved once it is at rest: it is read and
  // solved again, a few rounds at most.
  for (let round = 1; round <= 4; ++round) {
    const board = await shotWhen(`read${round}`, atRest, 20, 'a board at rest');
    const moves = tool('solve', board).out.split(/\s+/).filter(Boolean);
    if (moves.length === 0) fail('expected a dealt board to need moves');
    // Each press once the one before has started its glide (its first frame), as a quick player
    // presses: a burst faster than the frames loses presses in the browser.
    for (const move of moves) {
      const seen = await presentCount(page);
      await press(page, move);
      await nextPresent(page, seen, 1000);
    }
    for (;;) {
      const seen = await presentCount(page);
      const shot = await shoot(`board${round}`);
      if (holds('solved_board', shot)) return shot;
      if (!(await nextPresent(page, seen, 1500))) break;
    }
    console.log(`note: presses were lost in round ${round}`);
  }
  fail('expected the board solved after four rounds of reading and solving it');
}

// The result screen's messages, one press each, by a tap and by clicks: each press steps exactly
// one message on (the screen before it is still there just before the next press).
async function resultToListByPresses() {
  const screensInTurn = [
    ['solved', (shot) => holds('solved_board', shot) && !holds('congratulated', shot)],
    ['congratulation', 'congratulated'],
    ['notice', 'noticed'],
    ['back', 'back_on_list'],
  ];
  for (const [k, [how, pressAt]] of PRESSES.entries()) {
    const [from, isFrom] = screensInTurn[k];
    const [to, isTo] = screensInTurn[k + 1];
    await shotWhen(`${from}-before-${how}`, isFrom, 10, `still the ${from} screen`);
    await pressAt(320, 240);
    await shotWhen(`${to}-after-${how}`, isTo, 10, `one step on from the ${from} screen after a ${how}`);
  }
}

// The list from the title, with the cursor taken up to the first row (a picture added meanwhile
// may have moved it down with the picture it was on), then down to `row`.
async function listFromTitle(name, row = 3) {
  await press(page, 'z');
  let list = await shotWhen(`${name}-list`, 'shows_list');
  for (let up = 0; !holds('cursor_on_row', list, '3'); ++up) {
    if (up === 18) fail('expected Up to take the list\'s cursor to the first row');
    await press(page, 'Up');
    list = await shotWhen(`${name}-up`, (shot) => holds('shows_list', shot) && shot, 10, 'the list');
  }
  for (let at = 4; at <= row; ++at) {
    await press(page, 'Down');
    list = await shotWhen(`${name}-down`, (shot) => holds('shows_list', shot) && holds('cursor_on_row', shot, String(at)), 10, `the list's cursor on row ${at}`);
  }
  return list;
}

// The plain picture on row `row` chosen from the title, with its tiles in the preview.
async function choosePlain(name, row = 3) {
  await listFromTitle(name, row);
  await press(page, 'z');
  await shotWhen(`${name}-chosen`, 'chosen_with_tiles');
}

// Pages whose browsers prefer other languages, in a context of their own: the game's texts are
// Japanese (as written) for Japanese, English for any other language.
async function languages() {
  const context = await chromium.browser.createBrowserContext();
  try {
    for (const [wanted, texts] of LANGUAGES) {
      const opened = await openPage(context, { languages: wanted });
      const seen = screens(opened.page, root, tileBoard, work);
      await opened.page.goto(server.url, { waitUntil: 'load' });
      const title = await seen.shotWhen(`title-${wanted.join('-')}`, 'shows_title', 60);
      const ink = Number(seen.bash('dark', title, ...PROMPT_END).stdout.trim());
      if ((texts === 'English' && ink > 5) || (texts === 'as written' && ink < 20)) {
        seen.fail(`expected the texts ${texts} in a browser preferring ${wanted.join(', ')}, but the title's prompt has ${ink} dark pixels past x 440`);
      }
      errors.push(...opened.errors);
      await opened.page.close();
    }
  } finally {
    await context.close();
  }
}

async function play() {
  const plain = join(work, '0-plain.png');
  if (!tool('picture', plain).ok) fail(`tile_board could not write ${plain}`);
  // A text file named as a photo, which sorts second in the game's list if it is listed at all.
  const notes = join(work, '1-notes.jpg');
  await writeFile(notes, 'Shopping: flour, eggs, a new puzzle.\n');
  // Two pictures added at once: the plain one again, added first but sorted after the other, a
  // picture of tiles cut 3 x 3, which shows no plain tiles in the preview.
  const added = join(work, '3-added.png');
  const otherCut = join(work, '2-other.png');
  await writeFile(added, await readFile(plain));
  if (!tool('picture', otherCut, '3').ok) fail(`tile_board could not write ${otherCut}`);

  await languages();

  await page.goto(server.url, { waitUntil: 'load' });
  // The game sizes its canvas when its window opens, which may come after the page's load event.
  await page.waitForFunction(() => window.__tilora?.presents.length > 0, { timeout: 60000 }).catch(() => {});
  const box = await page.$eval('#canvas', (c) => JSON.stringify({ ...c.getBoundingClientRect().toJSON(), pixels: [c.width, c.height] }));
  const { x, y, width, height, pixels } = JSON.parse(box);
  if (width !== 640 || height !== 480 || pixels.join() !== '640,480') {
    fail(`expected the canvas 640 x 480 (and as many pixels) in a 640 x 540 page, got ${width} x ${height} (${pixels.join(' x ')}) at ${x},${y}`);
  }
  Object.assign(canvasAt, { x, y });
  await shotWhen('title', 'shows_title', 60);

  // The text file is taken or refused; either way the page names it (in its note or its list).
  await addThroughChooser(notes);
  try {
    await page.waitForFunction(() => document.body.textContent.includes('1-notes.jpg'), { timeout: 10000 });
  } catch {
    fail('expected the page to name 1-notes.jpg, added or refused, once it was chosen');
  }
  console.log(`the text file added: the page says "${await page.$eval('#note', (n) => n.textContent).catch(() => '')}"`);
  // However long the note, the bar keeps its height and the game its 640 x 480 canvas (at 472
  // rows it would be laid out for a phone).
  const withNote = await page.$eval('#canvas', (c) => [c.width, c.height].join(' x '));
  if (withNote !== '640 x 480') fail(`expected the canvas 640 x 480 with the page's note shown, it is ${withNote}`);
  await addThroughChooser(plain);
  await waitForAdded('0-plain.png', true);
  console.log(`the bar lists ${JSON.stringify(await addedNames())}`);

  // A whole game of the added picture, by keys, with the board read from the canvas. The browser
  // lets sound start at the first press, and the music does.
  await choosePlain('first');
  try {
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', { timeout: 10000 });
  } catch {
    const state = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio context');
    fail(`expected the music playing after the first press, but the page's sound is: ${state}`);
  }
  await press(page, 'z');
  const solved = await playToSolved();
  if (!holds('tiles_at', solved, ...points('board_points'))) fail('expected every tile home on the solved board (board_points)');
  await resultToListByPresses();

  // The second row (the text file if it was listed, else a shipped picture): the game goes on and
  // answers, whatever the file did.
  await press(page, 'Down', 'z');
  await shotWhen('second-row', 'shows_choice');
  await press(page, 'x');
  await shotWhen('second-cancelled', 'shows_list_only');

  // Pictures added while the list is shown come as a drop does: the cursor goes to the first added
  // (row 5, after 0-plain.png and 2-other.png), not with the picture it was on (now row 6), and
  // Z, Z start its game.
  await addThroughChooser(added, otherCut);
  await waitForAdded('3-added.png', true);
  await waitForAdded('2-other.png', true);
  await shotWhen('added', (shot) => holds('shows_list_only', shot) && holds('cursor_on_row', shot, '5'), 10, 'the list\'s cursor on row 5, 3-added.png');
  await press(page, 'z');
  await shotWhen('added-chosen', 'chosen_with_tiles');
  await press(page, 'z');
  await shotWhen('added-game', atRest, 20, 'a board at rest');

  // A new deal, though a game of the same picture (0-plain.png's contents) was finished before:
  // until the first move its clock stands at 0:00, the very same 0 in the minutes, the tens and the
  // seconds, which is also what tells 0:00 to 0:09 from a later time.
  await press(page, 'i');
  const atZero = (top, minutes, colon, tens, ones) => stripShown(top) && same(minutes, tens) && same(minutes, ones);
  await frameWhen('strip', [STRIP_TOP, ...CLOCK], atZero, 10, 'the strip shown after I, a new deal\'s clock at 0:00');
  // With the strip shown, a press of each kind on a tile beside the gap moves that tile once.
  for (const [how, pressAt] of PRESSES) {
    const before = await shotWhen(`before-${how}`, atRest, 10, 'a board at rest');
    const board = boardOf(before);
    const [cell, fx, fy] = besideGap(board);
    await pressAt(fx, fy);
    const after = await shotWhen(`after-${how}`, (shot) => atRest(shot) && boardOf(shot) !== board, 10, `a board at rest other than ${board}`);
    if (boardOf(after) !== slid(board, cell)) fail(`expected a ${how} at ${fx},${fy} to make the board ${slid(board, cell)} from ${board}, got ${boardOf(after)}`);
  }
  await parkPointer();

  // The game kept with more time than a new run has when it is resumed early: after a move at
  // 0:10 or later, stored in IndexedDB, the page is loaded again and the game resumed at once.
  await frameWhen('ten-seconds', [STRIP_TOP, ...CLOCK], tenSecondsOrMore, 30, 'the strip\'s clock at 0:10');
  const late = await shotWhen('before-save', atRest, 10, 'a board at rest');
  await press(page, tool('solve', late).out.split(/\s+/)[0]);
  const kept = boardOf(await shotWhen('saved', (shot) => atRest(shot) && boardOf(shot) !== boardOf(late), 10, 'the board moved'));
  await waitForStoredGame(10000);

  await page.reload({ waitUntil: 'load' });
  await shotWhen('reloaded', 'shows_title', 60);
  for (const name of ['0-plain.png', '2-other.png', '3-added.png']) await waitForAdded(name, true);
  await choosePlain('resume', 5);
  // A tap on OK starts the game; the board is the one kept, untouched by the tap.
  await PRESSES[0][1](...okPoint(kept));
  const resumed = await shotWhen('resumed', atRest, 10, 'a board at rest');
  if (boardOf(resumed) !== kept) fail(`expected the tap on OK to resume the kept board ${kept}, got ${boardOf(resumed)}`);
  const [, ...clock] = await frameWhen('resumed-clock', [STRIP_TOP, ...CLOCK], tenSecondsOrMore, 5, 'the strip showing the kept time, 0:10 or more');
  await frameWhen('clock-going', CLOCK, (...now) => now.some((cell, n) => !same(cell, clock[n])), 5, 'the resumed clock going on');

  // A click on OK, held briefly or long, starts the game once: the kept board, no tile moved.
  for (const [how, pressAt] of PRESSES.slice(1)) {
    await press(page, 'Escape');
    await shotWhen(`left-${how}`, 'shows_title');
    await choosePlain(`ok-${how}`, 5);
    await pressAt(...okPoint(kept));
    const again = await shotWhen(`ok-${how}`, atRest, 10, 'a board at rest');
    if (boardOf(again) !== kept) fail(`expected a ${how} on OK to resume the kept board ${kept}, got ${boardOf(again)}`);
  }

  // A tap on a tile in the gap's line slides it and those between it and the gap.
  const before = await shotWhen('tap-before', atRest, 10, 'a board at rest');
  const board = boardOf(before);
  const click = tool('plan', before).out.split('\n')[0].match(/^click (\d+) (\d+)$/);
  if (!click) fail(`expected tile_board plan to start with a click, got ${tool('plan', before).out.split('\n')[0]}`);
  const [cx, cy] = [Number(click[1]), Number(click[2])];
  const expected = slid(board, Math.floor(cy / 120) * 4 + Math.floor(cx / 160));
  await page.touchscreen.tap(x + cx, y + cy);
  const moved = (shot) => atRest(shot) && boardOf(shot) !== board;
  const after = await shotWhen('tapped', moved, 10, `a board at rest other than ${board}`);
  if (boardOf(after) !== expected) fail(`expected the tap at ${cx},${cy} to make the board ${expected} from ${board}, got ${boardOf(after)}`);
  await parkPointer();

  await press(page, 'Escape');
  await shotWhen('escape', 'shows_title');

  // Removed with its button: gone from the bar and from the game's list, whose first row is then
  // another picture (the text file is removed too, if the bar kept it).
  await page.click('#your-pictures');
  for (const name of await addedNames()) {
    await (await (await itemNamed(name)).$('button.remove')).click();
    await waitForAdded(name, false);
  }
  await page.click('#your-pictures');  // the panel closed again, off the canvas
  const list = await listFromTitle('removed');
  if (!holds('shows_list_only', list)) fail('expected the list with nothing chosen');
  const panel = pixel(list, 132, 82);
  await press(page, 'z');
  const shown = (shot) => holds('shows_choice', shot) && pixel(shot, 132, 82) !== panel;
  const other = await shotWhen('removed-chosen', shown, 20, 'a picture chosen and shown in the preview');
  if (holds('tiles_at', other, ...points('preview_points'))) fail('expected the removed picture gone from the game\'s list, but its tiles are the first row\'s preview');

  if (errors.length) fail('expected no error in the console');
}

async function itemNamed(name) {
  for (const item of await page.$$('#added-pictures li')) {
    if ((await item.$eval('.name', (s) => s.textContent.trim())) === name) return item;
  }
  fail(`expected ${name} in #added-pictures`);
}

await runAndExit(play, { page, errors, chromium, server, work, started });

// play.mjs — the browser game played in a real Chromium: pictures added, kept and removed through the page's bar, a whole game by keys, a tap, Escape.
//
//   node tests/web/play.mjs ROOT TILE_BOARD
// ROOT is the repository (its dist/web is served, or WEB_DIST's folder), TILE_BOARD the native
// build's tests/tile_board. The frame is read from screenshots of the canvas with the window tests'
// own checks (tests/web/checks.bash runs them), at the size where the canvas shows it 1:1.
// On a failure the last screenshot and the whole page are kept, and their paths printed.
import { rm, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { Failure, launch, nextPresent, openPage, presentCount, press, scratch, screens, serve } from './lib.mjs';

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
const { fail, tool, holds, points, pixel, shoot, shotWhen } = screens(page, root, tileBoard, work);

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

async function addThroughChooser(path) {
  const input = await page.$('#picture-files');
  if (!input) fail('the page has no #picture-files');
  await input.uploadFile(path);
}

// The board of a shot, cells row by row, 0 for the gap.
const boardOf = (shot) => tool('read', shot, '4').out;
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

async function playToSolved() {
  // A press lost on a loaded machine leaves the board unsolved once it is at rest: it is read and
  // solved again, a few rounds at most.
  for (let round = 1; round <= 4; ++round) {
    const board = await shotWhen(`read${round}`, 'board_at_rest');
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

async function resultToList() {
  await press(page, 'z');
  await shotWhen('congratulation', 'congratulated');
  await press(page, 'z');
  await shotWhen('notice', 'noticed');
  await press(page, 'z');
  await shotWhen('back', 'back_on_list');
}

// The list from the title, with the cursor taken up to the first row (a picture added meanwhile
// may have moved it down with the picture it was on).
async function listFromTitle(name) {
  await press(page, 'z');
  let list = await shotWhen(`${name}-list`, 'shows_list');
  for (let up = 0; !holds('cursor_on_row', list, '3'); ++up) {
    if (up === 18) fail('expected Up to take the list\'s cursor to the first row');
    await press(page, 'Up');
    list = await shotWhen(`${name}-up`, (shot) => holds('shows_list', shot) && shot, 10, 'the list');
  }
  return list;
}

// The plain picture chosen from the title: the first row of the list, with its tiles in the preview.
async function choosePlain(name) {
  await listFromTitle(name);
  await press(page, 'z');
  await shotWhen(`${name}-chosen`, 'chosen_with_tiles');
}

async function play() {
  const plain = join(work, '0-plain.png');
  if (!tool('picture', plain).ok) fail(`tile_board could not write ${plain}`);
  // A text file named as a photo, which sorts second in the game's list if it is listed at all.
  const notes = join(work, '1-notes.jpg');
  await writeFile(notes, 'Shopping: flour, eggs, a new puzzle.\n');

  await page.goto(server.url, { waitUntil: 'load' });
  const box = await page.$eval('#canvas', (c) => JSON.stringify(c.getBoundingClientRect()));
  const { x, y, width, height } = JSON.parse(box);
  if (width !== 640 || height !== 480) fail(`expected the canvas 640 x 480 in a 640 x 520 page, got ${width} x ${height} at ${x},${y}`);
  await shotWhen('title', 'shows_title', 60);

  // The text file is taken or refused; either way the page names it (in its note or its list).
  await addThroughChooser(notes);
  try {
    await page.waitForFunction(() => document.body.textContent.includes('1-notes.jpg'), { timeout: 10000 });
  } catch {
    fail('expected the page to name 1-notes.jpg, added or refused, once it was chosen');
  }
  console.log(`the text file added: the page says "${await page.$eval('#note', (n) => n.textContent).catch(() => '')}"`);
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
  await resultToList();

  // The second row (the text file if it was listed, else a shipped picture): the game goes on and
  // answers, whatever the file did.
  await press(page, 'Down', 'z');
  await shotWhen('second-row', 'shows_choice');
  await press(page, 'x');
  await shotWhen('second-cancelled', 'shows_list_only');

  // Kept across a reload: listed by the bar and by the game, with its tiles.
  await page.reload({ waitUntil: 'load' });
  await shotWhen('reloaded', 'shows_title', 60);
  await waitForAdded('0-plain.png', true);
  await choosePlain('kept');

  // A tap on a tile in the gap's line slides it and those between it and the gap.
  await press(page, 'z');
  const before = await shotWhen('tap-before', 'board_at_rest');
  const board = boardOf(before);
  const click = tool('plan', before).out.split('\n')[0].match(/^click (\d+) (\d+)$/);
  if (!click) fail(`expected tile_board plan to start with a click, got ${tool('plan', before).out.split('\n')[0]}`);
  const [cx, cy] = [Number(click[1]), Number(click[2])];
  const expected = slid(board, Math.floor(cy / 120) * 4 + Math.floor(cx / 160));
  await page.touchscreen.tap(x + cx, y + cy);
  const moved = (shot) => holds('board_at_rest', shot) && boardOf(shot) !== board;
  const after = await shotWhen('tapped', moved, 10, `a board at rest other than ${board}`);
  if (boardOf(after) !== expected) fail(`expected the tap at ${cx},${cy} to make the board ${expected} from ${board}, got ${boardOf(after)}`);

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

let status = 0;
try {
  await play();
  console.log(`ok (${((Date.now() - started) / 1000).toFixed(1)} s)`);
} catch (error) {
  status = 1;
  console.error(`FAIL: ${error instanceof Failure ? error.message : error.stack}`);
  await page.screenshot({ path: join(work, 'page.png') }).catch(() => {});
  if (errors.length) console.error(`the console said:\n  ${errors.join('\n  ')}`);
  console.error(`kept ${work} (the whole page in page.png)`);
} finally {
  await chromium.close();
  await server.close();
  if (status === 0) await rm(work, { recursive: true, force: true });
}
process.exit(status);

// menu.mjs — the game's menu in a real Chromium on a phone's screen, by touch alone: a 3 x 3 board chosen, a swipe undone in full screen, the board stepped home, back to the list, the sound off, and back to the title; the canvas at the screen's pixels; the bar's buttons in reach and named.
//
//   node tests/web/menu.mjs ROOT TILE_BOARD
// ROOT is the repository (its dist/web is served, or WEB_DIST's folder), TILE_BOARD the native
// build's tests/tile_board (which paints the picture of plain tiles). Not one key is pressed: the
// player taps, holds and swipes on the canvas and taps the page's buttons. The 640 x 480 frame is
// shown scaled on a phone, so the frame is read where it stays exact through the scaling: inside
// wide areas of one colour (a tile's middle, the menu's margin, the sound mark's plate).
import { spawnSync } from 'node:child_process';
import { readFile, rm } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { Failure, launch, nextPresent, openPage, presentCount, scratch, serve } from './lib.mjs';

const [root, tileBoard] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root || !tileBoard) {
  console.error('usage: node menu.mjs ROOT TILE_BOARD');
  process.exit(2);
}
const dist = resolve(process.env.WEB_DIST ?? join(root, 'dist/web'));
const work = await scratch('tilora-web-menu-');
const started = Date.now();

// A phone held upright: Chromium's 412 x 915 at 2.625 device pixels to the CSS pixel, touch only.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const SIDE = 3;

// The menu's box, as the game's own layout header places it, and each screen's items in the page
// (where the title offers no way out: it is where leaving leads).
const layout = await readFile(join(root, 'src/menus/game_menu_layout.h'), 'utf8');
const constant = (name) => Number(layout.match(new RegExp(`constexpr int ${name} = (\\d+);`))[1]);
const [LEFT, ROW, HEADING, FOOT] = ['MENU_LEFT', 'MENU_ROW_HEIGHT', 'MENU_HEADING_ROOM', 'MENU_FOOT_ROOM'].map(constant);
const ITEMS = {
  TITLE: ['sound', 'full_screen', 'keys'],
  LIST: ['size', 'strip', 'folder', 'sound', 'full_screen', 'keys', 'quit'],
  PLAY: ['undo', 'step', 'new_deal', 'numbers', 'strip', 'to_list', 'sound', 'full_screen', 'keys', 'quit'],
  RESULT: ['to_list', 'sound', 'full_screen', 'keys', 'quit'],
};
const menuTop = (rows) => 240 - Math.trunc((HEADING + rows * ROW + FOOT) / 2);
const menuBottom = (rows) => menuTop(rows) + HEADING + rows * ROW + FOOT;
const rowTop = (rows, row) => menuTop(rows) + HEADING + row * ROW;
const CREAM = [252, 250, 236];
// A point of the frame where a tap or a held finger finds nothing to act on, outside the menu's
// box: the list's empty foot, and on the board the bottom-left cell, never the gap's neighbour
// that a press there would move (the swipe starts on the gap itself).
const QUIET = [40, 440];

const server = await serve(dist);
const chromium = await launch();
const { page, errors } = await openPage(chromium.browser, { viewport: PHONE });
let shots = 0;
let lastShot = '';

async function fail(message) {
  lastShot = join(work, `${String(++shots).padStart(3, '0')}-failed.png`);
  await page.screenshot({ path: lastShot }).catch(() => {});
  throw new Failure(`${message} (the page as it was: ${lastShot})`);
}

// The canvas: its place on the page in CSS pixels, its own pixels, and the frame's rectangle in
// them, as the game lays it out (the largest 4:3 rectangle, centred).
let canvas;
async function measureCanvas() {
  canvas = await page.$eval('#canvas', (c) => ({ ...c.getBoundingClientRect().toJSON(), pixels: [c.width, c.height] }));
  const [w, h] = canvas.pixels;
  const [fw, fh] = w * 3 <= h * 4 ? [w, Math.trunc((w * 3) / 4)] : [Math.trunc((h * 4) / 3), h];
  canvas.frame = { x: Math.trunc((w - fw) / 2), y: Math.trunc((h - fh) / 2), w: fw, h: fh };
}
// Waits until the canvas, in full screen or out of it as `full` says, has as many pixels as the
// phone's screen shows it with: its CSS size times the ratio, rounded; then measures it.
async function screenPixels(full) {
  try {
    await page.waitForFunction((fullScreen, ratio) => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return Boolean(document.fullscreenElement) === fullScreen && c.width === Math.round(box.width * ratio) &&
        c.height === Math.round(box.height * ratio);
    }, { timeout: 10000, polling: 'raf' }, full, PHONE.deviceScaleFactor);
  } catch {
    await measureCanvas();
    await fail(`expected ${full ? 'in' : 'out of'} full screen a canvas of ${PHONE.deviceScaleFactor} pixels to the CSS pixel, but it has ${canvas.pixels.join(' x ')} for ${canvas.width} x ${canvas.height}`);
  }
  await measureCanvas();
}
// The canvas pixel showing the middle of frame pixel (fx, fy), and the page's point over it.
const canvasPixel = (fx, fy) => [
  canvas.frame.x + Math.floor(((fx + 0.5) * canvas.frame.w) / 640),
  canvas.frame.y + Math.floor(((fy + 0.5) * canvas.frame.h) / 480),
];
function pagePoint(fx, fy) {
  const [px, py] = canvasPixel(fx, fy);
  return [canvas.x + ((px + 0.5) * canvas.width) / canvas.pixels[0], canvas.y + ((py + 0.5) * canvas.height) / canvas.pixels[1]];
}
// The colours at frame points, as [r, g, b].
const colours = (points) =>
  page.evaluate((list) => {
    const context = document.getElementById('canvas').getContext('2d');
    return list.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points.map(([fx, fy]) => canvasPixel(fx, fy)));
const near = (a, b, tolerance = 6) => a.every((c, i) => Math.abs(c - b[i]) <= tolerance);

// Reads the frame with `read` whenever the game presents a new one, until `test` of what was read
// holds, for up to `limit` seconds; resolves to it.
async function when(what, read, test, limit = 10) {
  const end = Date.now() + limit * 1000;
  for (;;) {
    const seen = await presentCount(page);
    const value = await read();
    if (test(value)) return value;
    if (Date.now() > end) await fail(`expected ${what} within ${limit} s, read ${JSON.stringify(value)}`);
    await nextPresent(page, seen, 1000);
  }
}

// The menu of `screen`: the box's cream margin down the left of every item, and the box's green
// edge just inside its top and bottom, where a box of more items is cream, and a box of fewer
// leaves the screen under it, which the margin tells apart.
async function menuShownOf(screen) {
  const rows = ITEMS[screen].length;
  const column = [];
  for (let y = rowTop(rows, 0) + 2; y < rowTop(rows, rows) - 2; y += 6) column.push([LEFT + 12, y]);
  const edges = [[200, menuTop(rows) + 3], [200, menuBottom(rows) - 4]];
  const seen = await colours([...column, ...edges]);
  return seen.slice(0, column.length).every((c) => near(c, CREAM)) && seen.slice(column.length).every(([red]) => red < 180);
}
// The list's two panels, the preview's and the names', cream where nothing is written.
const LIST_PANELS = [[200, 150], [600, 400]];
const menuShown = (screen) => when(`the ${screen.toLowerCase()} screen's menu`, () => menuShownOf(screen), Boolean);
const menuClosed = (screen) => when(`the ${screen.toLowerCase()} screen's menu closed`, () => menuShownOf(screen), (open) => !open);

// Touch as a phone's: a tap is down and up at once. Every tap here changes the frame, and the next
// comes once it has, as a person's taps come (two taps within one of the game's passes are one).
async function tapAt(x, y) {
  const seen = await presentCount(page);
  await page.touchscreen.tap(x, y);
  await nextPresent(page, seen, 2000);
}
const tap = (fx, fy) => tapAt(...pagePoint(fx, fy));
async function tapButton(selector) {
  const box = await (await page.$(selector)).boundingBox();
  await tapAt(box.x + box.width / 2, box.y + box.height / 2);
}
async function chooseItem(screen, item) {
  const rows = ITEMS[screen].length;
  const row = ITEMS[screen].indexOf(item);
  if (row < 0) await fail(`the ${screen} menu has no item ${item}`);
  await tap(320, rowTop(rows, row) + ROW / 2);
}
// The menu of `screen` opened by the page's Menu button.
async function menuByButton(screen) {
  await tapButton('#menu');
  await menuShown(screen);
}

// The plain tiles' colours, as tile_board paints them.
const colourOf = (tile) => [40 + 60 * (tile % 4), 40 + 60 * (Math.floor(tile / 4) % 4), 200 - 10 * (tile % 16) + 5 * Math.floor(tile / 16)];
const cellMiddle = (cell) => {
  const [column, row] = [cell % SIDE, Math.floor(cell / SIDE)];
  return [Math.floor((Math.floor((640 * column) / SIDE) + Math.floor((640 * (column + 1)) / SIDE)) / 2),
    Math.floor((Math.floor((480 * row) / SIDE) + Math.floor((480 * (row + 1)) / SIDE)) / 2)];
};
// The 3 x 3 board as the middle of each cell shows it: a tile's number, 'gap' for black, '?' for
// anything else (a tile gliding, another screen).
async function readBoard() {
  const seen = await colours([...Array(SIDE * SIDE).keys()].map(cellMiddle));
  return seen.map((c) => (near(c, [0, 0, 0], 0) ? 'gap' : [...Array(SIDE * SIDE).keys()].find((t) => near(c, colourOf(t), 0)) ?? '?'));
}
const playing = (board) => board.filter((t) => t === 'gap').length === 1 && !board.includes('?');
const whole = (board) => board.every((t, cell) => t === cell);
// The board after the tile beside the gap, in the arrow's direction from it, took the gap's place.
function moved(board, arrow) {
  const gap = board.indexOf('gap');
  const from = { Up: gap + SIDE, Down: gap - SIDE, Left: gap + 1, Right: gap - 1 }[arrow];
  const next = [...board];
  [next[gap], next[from]] = [next[from], 'gap'];
  return next;
}
const same = (a, b) => a.join() === b.join();

// In the page: whether the settings the player's folder keeps in IndexedDB (IDBFS stores each file
// under its path) hold a 3 x 3 board and the sound off; with `text`, what the file holds.
const storedSettings = (text = false) =>
  new Promise((done) => {
    const open = indexedDB.open('/player');
    open.onerror = () => done(text ? 'nothing: no database' : false);
    open.onsuccess = () => {
      const db = open.result;
      const finish = (found) => {
        db.close();
        done(text ? found : /"board_side": *3/.test(found) && /"muted": *true/.test(found));
      };
      if (!db.objectStoreNames.contains('FILE_DATA')) return finish('');
      const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/player/settings.json');
      read.onerror = () => finish('');
      read.onsuccess = () => finish(read.result?.contents ? new TextDecoder().decode(read.result.contents) : '');
    };
  });

// At a phone's width every button of the bar is on the screen, a thumb's size, and named.
async function barInReach() {
  const buttons = await page.$$eval('#bar button', (list) => list.map((b) => ({ id: b.id, ...b.getBoundingClientRect().toJSON() })));
  for (const b of buttons) {
    if (b.left < 0 || b.right > PHONE.width || b.top < 0 || b.bottom > PHONE.height) await fail(`expected #${b.id} on the screen, but it is at ${b.left},${b.top} to ${b.right},${b.bottom}`);
    if (b.height < 44 || b.width < 44) await fail(`expected #${b.id} 44 CSS pixels across at least, but it is ${b.width} x ${b.height}`);
  }
}
// Every button the accessibility tree holds has a name, and the bar's are all there.
async function buttonsNamed(expected) {
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const names = [];
  const walk = (node) => {
    if (node.role === 'button') names.push(node.name ?? '');
    for (const child of node.children ?? []) walk(child);
  };
  walk(tree);
  if (names.some((n) => !n.trim())) await fail(`expected every button named, the tree has ${JSON.stringify(names)}`);
  for (const want of expected) {
    if (!names.some((n) => n.startsWith(want))) await fail(`expected a button named "${want}…", the tree has ${JSON.stringify(names)}`);
  }
}

async function play() {
  const plain = join(work, '0-plain.png');
  const painted = spawnSync(tileBoard, ['picture', plain, String(SIDE)]);
  if (painted.status !== 0) await fail(`tile_board could not write ${plain}`);

  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => (window.__tilora?.presents.length ?? 0) > 0, { timeout: 60000 });
  await screenPixels(false);
  console.log(`the canvas: ${canvas.width} x ${canvas.height} CSS pixels, ${canvas.pixels.join(' x ')} pixels`);
  await barInReach();

  // The picture added through the page's chooser, then the list from the title by a tap.
  await (await page.$('#picture-files')).uploadFile(plain);
  await page.waitForFunction(() => document.querySelector('#added-pictures')?.textContent.includes('0-plain.png'), { timeout: 10000 });
  await tapButton('#your-pictures');
  await buttonsNamed(['Menu', 'Add pictures', 'Your pictures', 'Full screen', 'Remove 0-plain.png']);
  await tapButton('#your-pictures');
  await tap(320, 240);
  await when('the list', () => colours(LIST_PANELS), (seen) => seen.every((c) => near(c, CREAM)));

  // A finger held still on the list opens the menu once it has been held long enough, before it is
  // lifted; the board's size is tapped round from 4 x 4 to 3 x 3, the menu staying open.
  await page.touchscreen.touchStart(...pagePoint(...QUIET));
  await menuShown('LIST');
  await page.touchscreen.touchEnd();
  for (let n = 0; n < 5; ++n) await chooseItem('LIST', 'size');
  // A tap outside the box closes it; the first row chooses the added picture, OK starts its game.
  await tap(...QUIET);
  await menuClosed('LIST');
  await tap(450, 65);
  await tap(200, 350);
  const deal = await when('a 3 x 3 board dealt', readBoard, playing, 20);
  console.log(`dealt ${deal.join(' ')}`);

  // The page's Full screen button: the bar keeps one row, so the canvas grows, at the screen's
  // pixels still, and the game draws its frame into all of them (the deal read at its new place).
  // The game is played on in full screen, left by the same button once the last tap is made.
  const windowedHeight = canvas.height;
  await tapButton('#fullscreen');
  await screenPixels(true);
  if (canvas.height <= windowedHeight) await fail(`expected full screen to give the game more than ${windowedHeight} CSS pixels of height, it has ${canvas.height}`);
  await when('the deal in full screen', readBoard, (b) => same(b, deal));

  // A swipe from the gap moves the tile beside it the swipe's way, as that arrow does; the menu's
  // undo takes it back.
  const gap = deal.indexOf('gap');
  const arrow = gap < SIDE * (SIDE - 1) ? 'Up' : 'Down';
  const [gx, gy] = cellMiddle(gap);
  const reach = (arrow === 'Up' ? -1 : 1) * 60;
  await page.touchscreen.touchStart(...pagePoint(gx, gy));
  for (const part of [1, 2, 3]) await page.touchscreen.touchMove(...pagePoint(gx, gy + (reach * part) / 3));
  await page.touchscreen.touchEnd();
  const swiped = await when(`the board after a swipe ${arrow}`, readBoard, (b) => playing(b) && !same(b, deal));
  if (!same(swiped, moved(deal, arrow))) await fail(`expected a swipe ${arrow} to make ${moved(deal, arrow).join(' ')} of ${deal.join(' ')}, got ${swiped.join(' ')}`);
  await menuByButton('PLAY');
  await chooseItem('PLAY', 'undo');
  await when('the deal back after undo', readBoard, (b) => same(b, deal));

  // The menu's step until the picture is whole: each one move from the board before it.
  let board = deal;
  for (let steps = 1; !whole(board); ++steps) {
    if (steps > 40) await fail('expected the 3 x 3 board whole within 40 steps');
    await menuByButton('PLAY');
    await chooseItem('PLAY', 'step');
    const before = board;
    board = await when(`step ${steps}`, readBoard, (b) => whole(b) || (playing(b) && !same(b, before)));
    if (!whole(board) && !['Up', 'Down', 'Left', 'Right'].some((a) => same(moved(before, a), board))) {
      await fail(`expected step ${steps} to be one move from ${before.join(' ')}, got ${board.join(' ')}`);
    }
  }

  // The result screen's menu leads back to the list, whose menu switches the sound off: its mark
  // (a dark plate at the top right) shows, and the menu stays open.
  await menuByButton('RESULT');
  await chooseItem('RESULT', 'to_list');
  await menuClosed('RESULT');
  await menuByButton('LIST');
  await chooseItem('LIST', 'sound');
  const plate = [];
  for (let x = 548; x < 628; x += 8) plate.push([x, 10], [x, 31]);
  await when('the sound mark', () => colours(plate), (seen) => seen.filter((c) => near(c, [24, 24, 24], 2)).length >= plate.length - 2);
  await menuShown('LIST');

  // Leaving from the menu, which in a page shows the title: its menu has no way out.
  await chooseItem('LIST', 'quit');
  await menuClosed('LIST');
  await menuByButton('TITLE');
  await tap(...QUIET);
  await menuClosed('TITLE');
  // Out of full screen by the button, the canvas as high as before and the title at its place.
  await tapButton('#fullscreen');
  await screenPixels(false);
  if (canvas.height !== windowedHeight) await fail(`expected the canvas ${windowedHeight} CSS pixels high again out of full screen, it is ${canvas.height}`);
  await menuByButton('TITLE');

  // What the menu set is kept: 3 x 3 and the sound off.
  try {
    await page.waitForFunction(storedSettings, { timeout: 10000, polling: 200 });
  } catch {
    await fail(`expected 3 x 3 and the sound off kept in this browser, settings.json holds: ${await page.evaluate(storedSettings, true)}`);
  }
  if (errors.length) await fail(`expected no error in the console:\n  ${errors.join('\n  ')}`);
}

let status = 0;
try {
  await play();
  console.log(`ok (${((Date.now() - started) / 1000).toFixed(1)} s)`);
} catch (error) {
  status = 1;
  console.error(`FAIL: ${error instanceof Failure ? error.message : error.stack}`);
  if (errors.length) console.error(`the console said:\n  ${errors.join('\n  ')}`);
  console.error(`kept ${work}`);
} finally {
  await chromium.close();
  await server.close();
  if (status === 0) await rm(work, { recursive: true, force: true });
}
process.exit(status);

// phone.mjs — the game on a phone's screen in a real Chromium, by touch alone: a photo added, 3 x 3 chosen on the pictures screen, a swipe undone, the board stepped home, the result, the sound off from the menu, back to the title; the canvas at the screen's pixels in and out of full screen, text a thumb's reader can read, the bar's buttons in reach and named.
//
//   node tests/web/phone.mjs ROOT TILE_BOARD
// ROOT is the repository (its dist/web is served, or WEB_DIST's folder), TILE_BOARD the native
// build's tests/tile_board (which paints the picture of plain tiles); its phone_points beside it
// says where the game's phone layout puts each part for a canvas of a given size. Not one key is
// pressed: the player taps, holds and swipes on the canvas and taps the page's buttons. The phone's
// layout draws at the canvas's own pixels, so the frame is read from them as they are.
import { spawnSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { Failure, launch, nextPresent, openPage, presentCount, runAndExit, scratch, serve } from './lib.mjs';

const [root, tileBoard] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root || !tileBoard) {
  console.error('usage: node phone.mjs ROOT TILE_BOARD');
  process.exit(2);
}
const dist = resolve(process.env.WEB_DIST ?? join(root, 'dist/web'));
const pointsTool = join(dirname(tileBoard), 'phone_points');
const work = await scratch('tilora-web-phone-');
const started = Date.now();

// A phone held upright: Chromium's 412 x 915 at 2.625 device pixels to the CSS pixel, touch only.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const SIDE = 3;
// Each screen's menu items in the page (where the title offers no way out: it is where leaving leads).
const ITEMS = {
  TITLE: ['numbers', 'motion', 'arrows', 'sound', 'full_screen', 'keys'],
  LIST: ['size', 'strip', 'folder', 'today', 'play_code', 'numbers', 'motion', 'arrows', 'sound', 'full_screen', 'keys', 'quit'],
  PLAY: ['undo', 'step', 'new_deal', 'strip', 'to_list', 'copy_code', 'numbers', 'motion', 'arrows', 'sound', 'full_screen', 'keys',
         'quit'],
  RESULT: ['to_list', 'copy_code', 'numbers', 'motion', 'arrows', 'sound', 'full_screen', 'keys', 'quit'],
};
const CREAM = [252, 250, 236];
const HIGHLIGHT = [222, 242, 208];  // the menu's row under its cursor
const GREEN = [30, 84, 46];
const WHITE_INK = 200;  // a channel above this is the light text on the pictures screen's green band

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

// The canvas: its place on the page in CSS pixels and its own pixels, and where the game's phone
// layout puts its parts in them (from phone_points).
let canvas;
let parts = {};
async function measureCanvas() {
  canvas = await page.$eval('#canvas', (c) => ({ ...c.getBoundingClientRect().toJSON(), pixels: [c.width, c.height] }));
  const run = spawnSync(pointsTool, [String(canvas.pixels[0]), String(canvas.pixels[1]), String(PHONE.deviceScaleFactor)], { encoding: 'utf8' });
  if (run.status !== 0) await fail(`${pointsTool} failed: ${run.stderr}`);
  parts = Object.fromEntries(run.stdout.trim().split('\n').map((line) => {
    const [name, x, y, w, h] = line.split(' ');
    return [name, { x: Number(x), y: Number(y), w: Number(w), h: Number(h) }];
  }));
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
const middle = (r) => [r.x + Math.floor(r.w / 2), r.y + Math.floor(r.h / 2)];
// The page's point over canvas pixel (px, py).
const pagePoint = (px, py) => [canvas.x + ((px + 0.5) * canvas.width) / canvas.pixels[0], canvas.y + ((py + 0.5) * canvas.height) / canvas.pixels[1]];
// The colours at canvas pixels, as [r, g, b].
const colours = (points) =>
  page.evaluate((list) => {
    const context = document.getElementById('canvas').getContext('2d');
    return list.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points);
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

// The menu of `screen`: the box's green edge all along its top and bottom, as tall as that
// screen's items make it, and cream (or the cursor's highlight) down the left of every row.
async function menuShownOf(screen) {
  const rows = ITEMS[screen].length;
  const box = parts[`menu${rows}`], first = parts[`menu${rows}_row`];
  const edges = [];
  for (let k = 0; k <= 8; ++k) {
    const x = box.x + 1 + Math.floor((k * (box.w - 3)) / 8);
    edges.push([x, box.y + 1], [x, box.y + box.h - 2]);
  }
  const margin = [];
  for (let k = 0; k < rows; ++k) margin.push([first.x + 4, first.y + k * first.h + Math.floor(first.h / 2)]);
  const seen = await colours([...edges, ...margin]);
  return seen.slice(0, edges.length).every((c) => near(c, GREEN)) && seen.slice(edges.length).every((c) => near(c, CREAM) || near(c, HIGHLIGHT));
}
const menuShown = (screen) => when(`the ${screen.toLowerCase()} screen's menu`, () => menuShownOf(screen), Boolean);
const menuClosed = (screen) => when(`the ${screen.toLowerCase()} screen's menu closed`, () => menuShownOf(screen), (open) => !open);
// The pictures screen: its green band across the top.
const picturesShown = () => when('the pictures screen', () => colours([[2, 2], [canvas.pixels[0] - 3, 2]]), (seen) => seen.every((c) => near(c, GREEN)));

// Touch as a phone's: a tap is down and up at once. Every tap here changes the frame, and the next
// comes once it has, as a person's taps come (two taps within one of the game's passes are one).
async function tapAt(x, y) {
  const seen = await presentCount(page);
  await page.touchscreen.tap(x, y);
  await nextPresent(page, seen, 2000);
}
const tap = (name) => tapAt(...pagePoint(...middle(parts[name])));
async function tapButton(selector) {
  const box = await (await page.$(selector)).boundingBox();
  await tapAt(box.x + box.width / 2, box.y + box.height / 2);
}
async function chooseItem(screen, item) {
  const rows = ITEMS[screen].length;
  const row = ITEMS[screen].indexOf(item);
  if (row < 0) await fail(`the ${screen} menu has no item ${item}`);
  const first = parts[`menu${rows}_row`];
  await tapAt(...pagePoint(first.x + Math.floor(first.w / 2), first.y + row * first.h + Math.floor(first.h / 2)));
}
// A tap below the menu's box, which closes it.
async function tapOutsideMenu(screen) {
  const box = parts[`menu${ITEMS[screen].length}`];
  await tapAt(...pagePoint(box.x + Math.floor(box.w / 2), Math.floor((box.y + box.h + canvas.pixels[1]) / 2)));
}
// The menu of `screen` opened by the page's Menu button.
async function menuByButton(screen) {
  await tapButton('#menu');
  await menuShown(screen);
}

// The plain tiles' colours, as tile_board paints them.
const colourOf = (tile) => [40 + 60 * (tile % 4), 40 + 60 * (Math.floor(tile / 4) % 4), 200 - 10 * (tile % 16) + 5 * Math.floor(tile / 16)];
// The middle of a cell of the board as the phone draws it: the classic board's 640 x 480 cut,
// scaled into the board's place.
const cellMiddle = (cell) => {
  const board = parts.board;
  const [column, row] = [cell % SIDE, Math.floor(cell / SIDE)];
  const x = Math.floor((Math.floor((640 * column) / SIDE) + Math.floor((640 * (column + 1)) / SIDE)) / 2);
  const y = Math.floor((Math.floor((480 * row) / SIDE) + Math.floor((480 * (row + 1)) / SIDE)) / 2);
  return [board.x + Math.floor((x * board.w) / 640), board.y + Math.floor((y * board.h) / 480)];
};
// The 3 x 3 board as the middle of each cell shows it: a tile's number, 'gap' for black, '?' for
// anything else (a tile gliding, another screen).
async function readBoard() {
  const seen = await colours([...Array(SIDE * SIDE).keys()].map(cellMiddle));
  return seen.map((c) => (near(c, [0, 0, 0], 0) ? 'gap' : [...Array(SIDE * SIDE).keys()].find((t) => near(c, colourOf(t), 0)) ?? '?'));
}
const playing = (board) => board.filter((t) => t === 'gap').length === 1 && !board.includes('?');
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

// At a phone's width every button of the bar that shows (Share shows after today's puzzle) is on the screen, a thumb's size, and named.
async function barInReach() {
  const buttons = await page.$$eval('#bar button:not([hidden])', (list) => list.map((b) => ({ id: b.id, ...b.getBoundingClientRect().toJSON() })));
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

// The height in CSS pixels of the ink of the text in `r` (pixels whose every channel is below
// `dark`, or above `light`), from its highest to its lowest row.
async function inkHeight(r, { dark = -1, light = 256 } = {}) {
  const rows = await page.evaluate(([x, y, w, h, below, above]) => {
    const data = document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data;
    const inked = [];
    for (let row = 0; row < h; ++row) {
      for (let col = 0; col < w; ++col) {
        const at = 4 * (row * w + col);
        const [red, green, blue] = [data[at], data[at + 1], data[at + 2]];
        if ((red < below && green < below && blue < below) || (red > above && green > above && blue > above)) {
          inked.push(row);
          break;
        }
      }
    }
    return inked;
  }, [r.x, r.y, r.w, r.h, dark, light]);
  return rows.length ? (rows[rows.length - 1] - rows[0] + 1) / PHONE.deviceScaleFactor : 0;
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

  // A photo added as a phone adds one: the page's button opens the system's chooser.
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tapButton('#add-pictures')]);
  await chooser.accept([plain]);
  await page.waitForFunction(() => document.querySelector('#added-pictures')?.textContent.includes('0-plain.png'), { timeout: 10000 });
  await tapButton('#your-pictures');
  await buttonsNamed(['Menu', 'Add pictures', 'Your pictures', 'Full screen', 'Remove 0-plain.png']);
  await tapButton('#your-pictures');

  // From the title to the pictures, where the added photo is the first card. Its name is the
  // smallest text the screen has: in the game's face "l" to "p" spans 0.86 of the em, so a face of
  // 16 CSS pixels inks 13.7 of them.
  await tapAt(...pagePoint(Math.floor(canvas.pixels[0] / 2), Math.floor(canvas.pixels[1] / 2)));
  await picturesShown();
  const card = parts.card0;
  const labelTop = card.y + Math.floor((card.w * 3) / 4);
  const name = await inkHeight({ x: card.x, y: labelTop, w: card.w, h: card.y + card.h - labelTop }, { dark: 80 });
  console.log(`the card's name inks ${name.toFixed(1)} CSS pixels, "l" to "p": a face of ${(name / 0.86).toFixed(1)}`);
  if (name / 0.86 < 15.5) await fail(`expected the card's name in a face of 16 CSS pixels or more, its ink (${name.toFixed(1)} high) makes it ${(name / 0.86).toFixed(1)}`);

  // A finger held still on the pictures opens the menu before it is lifted; the board's size is
  // tapped round from 4 x 4 to 3 x 3 with the menu staying open, and a tap outside closes it.
  const quiet = [Math.floor(canvas.pixels[0] / 2), canvas.pixels[1] - 4];
  await page.touchscreen.touchStart(...pagePoint(...quiet));
  await menuShown('LIST');
  await page.touchscreen.touchEnd();
  for (let n = 0; n < 5; ++n) await chooseItem('LIST', 'size');
  await tapOutsideMenu('LIST');
  await menuClosed('LIST');

  // The photo opened large and played; full screen then gives the canvas more height, still at
  // the screen's pixels, and the game lays itself out again for it.
  await tap('card0');
  await tap('play');
  await measureCanvas();
  const deal = await when('a 3 x 3 board dealt', readBoard, playing, 20);
  console.log(`dealt ${deal.join(' ')}`);
  // Full screen from the game's own menu goes through the page's button, as the bar's does.
  const windowedHeight = canvas.height;
  await menuByButton('PLAY');
  await chooseItem('PLAY', 'full_screen');
  await screenPixels(true);
  await tapOutsideMenu('PLAY');
  await menuClosed('PLAY');
  if (canvas.height <= windowedHeight) await fail(`expected full screen to give the game more than ${windowedHeight} CSS pixels of height, it has ${canvas.height}`);
  await when('the deal in full screen', readBoard, (b) => same(b, deal));

  // A swipe from the gap moves the tile beside it the swipe's way, as that arrow does; the Undo
  // button takes it back.
  const gap = deal.indexOf('gap');
  const arrow = gap < SIDE * (SIDE - 1) ? 'Up' : 'Down';
  const [gx, gy] = cellMiddle(gap);
  const reach = (arrow === 'Up' ? -1 : 1) * Math.floor(parts.board.h / SIDE / 2);
  await page.touchscreen.touchStart(...pagePoint(gx, gy));
  for (const part of [1, 2, 3]) await page.touchscreen.touchMove(...pagePoint(gx, gy + Math.floor((reach * part) / 3)));
  await page.touchscreen.touchEnd();
  const swiped = await when(`the board after a swipe ${arrow}`, readBoard, (b) => playing(b) && !same(b, deal));
  if (!same(swiped, moved(deal, arrow))) await fail(`expected a swipe ${arrow} to make ${moved(deal, arrow).join(' ')} of ${deal.join(' ')}, got ${swiped.join(' ')}`);
  await tap('undo');
  await when('the deal back after undo', readBoard, (b) => same(b, deal));

  // The game's menu by a finger held on the board (no move made), closed again; then the Step
  // button until the picture is whole: each one move from the board before it.
  await page.touchscreen.touchStart(...pagePoint(...cellMiddle(gap)));
  await menuShown('PLAY');
  await page.touchscreen.touchEnd();
  await tapOutsideMenu('PLAY');
  await menuClosed('PLAY');
  // The last step shows the result: the picture whole, its middle under the congratulation.
  const resultShown = async () => {
    const cells = await readBoard();
    const [banner] = await colours([middle(parts.board)]);
    return [0, 1, 2, 6, 7, 8].every((cell) => cells[cell] === cell) && near(banner, CREAM) ? 'result' : cells;
  };
  let board = deal;
  for (let steps = 1; board !== 'result'; ++steps) {
    if (steps > 40) await fail('expected the 3 x 3 board whole within 40 steps');
    await tap('step');
    const before = board;
    board = await when(`step ${steps}`, resultShown, (b) => b === 'result' || (playing(b) && !same(b, before)));
    if (board !== 'result' && !['Up', 'Down', 'Left', 'Right'].some((a) => same(moved(before, a), board))) {
      await fail(`expected step ${steps} to be one move from ${before.join(' ')}, got ${board.join(' ')}`);
    }
  }

  // The result's Pictures button leads back to the pictures, whose menu switches the sound off and
  // stays open; leaving from it shows the title, whose menu has no way out.
  await tap('pictures');
  await picturesShown();
  await menuByButton('LIST');
  await chooseItem('LIST', 'sound');
  await menuShown('LIST');
  await chooseItem('LIST', 'quit');
  await menuClosed('LIST');
  await menuByButton('TITLE');
  await tapOutsideMenu('TITLE');
  await menuClosed('TITLE');
  // Out of full screen by the button, the canvas as high as before, at the screen's pixels.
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
  // Chromium's emulated touchscreen sends its touches uncancelable for a while after full screen
  // changes, and says so when SDL's handler asks to cancel one; the taps land all the same, as
  // every step above shows.
  const real = errors.filter((e) => !e.includes('Ignored attempt to cancel a touchstart event with cancelable=false'));
  if (real.length) await fail(`expected no error in the console:\n  ${real.join('\n  ')}`);
}

await runAndExit(play, { page, errors, chromium, server, work, started });

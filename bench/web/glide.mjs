// glide.mjs — frame times while a row of tiles glides in the browser: the intervals between the game's presents, and long tasks.
// Usage: node bench/web/glide.mjs [GLIDES] [--phone]   (from the repository root, after scripts/build-web
//        and the native build's tile_board; BUILD names its folder, default build; default 30 glides)
//
// A plain-tile picture is added and a game started at the 1:1 size; each glide is a click on the
// far end of the gap's row, which slides the two or three tiles between towards the gap. A
// glide's frames are the presents from the click until the game stops presenting (250 ms with
// none); their intervals are the frame times, and the click to the first present the response.
// With --phone the same on the phone's screen by touch, on a 4 x 4 board and then an 8 x 8 one,
// each a fresh page: the size's chip tapped, the picture's card, Play, and taps on the board as
// phone_points places it (the far end of an 8 x 8 row slides four to seven tiles).
import { join } from 'node:path';
import { GREEN, PHONE, args, colours, middle, ms, near, nextPresent, pagePoint, percentile, phone, phoneCanvas, presentCount, press, session, tapAt } from './common.mjs';

const glides = Number(args[0] ?? 30);

// The 1:1 page: Z on the title, the first row clicked, Z again; the board read by tile_board.
async function classicBoard({ work, url, page, tool, shotWhen }) {
  await page.goto(url, { waitUntil: 'load' });
  await shotWhen('title', 'shows_title', 60);
  const plain = join(work, '0-plain.png');
  tool('picture', plain);
  await (await page.$('#picture-files')).uploadFile(plain);
  await press(page, 'z');
  await shotWhen('list', 'shows_list');
  // The first row clicked, which chooses it wherever the cursor was.
  const canvas = JSON.parse(await page.$eval('#canvas', (c) => JSON.stringify(c.getBoundingClientRect())));
  await page.mouse.click(canvas.x + 490, canvas.y + 70);
  await shotWhen('chosen', 'chosen_with_tiles');
  await press(page, 'z');
  const board = tool('read', await shotWhen('board', 'board_at_rest'), '4').out.split(' ').map(Number);
  const gap = board.indexOf(0);
  const row = Math.floor(gap / 4);
  return { side: 4, gap, touch: (column) => page.mouse.click(canvas.x + 160 * column + 80, canvas.y + 120 * row + 60) };
}

// The phone's screen: a tap on the title, the chip of `side`, the first card, Play; the gap found
// as the one black cell once the deal is over.
async function phoneBoard({ work, url, page, fail, tool, frameWhen }, side) {
  const plain = join(work, '0-plain.png');
  tool('picture', plain, String(side));
  await page.goto(url, { waitUntil: 'load' });
  const canvas = await phoneCanvas(page);
  const { parts } = canvas;
  await (await page.$('#picture-files')).uploadFile(plain);
  await page.waitForFunction(() => document.querySelector('#added-pictures')?.textContent.includes('0-plain.png'), { timeout: 10000 });
  const at = (points) => points.map(([x, y]) => [x, y, 1, 1]);
  const green = (p) => near(p.slice(0, 3), GREEN);
  await tapAt(page, canvas, Math.floor(canvas.pixels[0] / 2), Math.floor(canvas.pixels[1] / 2));
  await frameWhen('pictures', at([[2, 2]]), green, 20, 'the pictures screen');
  // A chosen chip is cream inside, the others green.
  const chip = parts[`size${side}`];
  await tapAt(page, canvas, chip.x + 8, chip.y + 8);
  await frameWhen('chip', at([[chip.x + 8, chip.y + 8]]), (p) => !green(p), 10, `the ${side} x ${side} chip chosen`);
  await tapAt(page, canvas, ...middle(parts.card0));
  await frameWhen('view', at([[parts.play.x + 8, parts.play.y + 8]]), green, 20, 'the picture opened with Play');
  await tapAt(page, canvas, ...middle(parts.play));
  // The middle of each cell as the phone draws it: the classic board's 640 x 480 cut, scaled into
  // the board's place.
  const board = parts.board;
  const cut = (k, whole) => Math.floor((whole * k) / side);
  const cell = (c) => {
    const [column, row] = [c % side, Math.floor(c / side)];
    return [board.x + Math.floor(((cut(column, 640) + cut(column + 1, 640)) / 2) * board.w / 640),
      board.y + Math.floor(((cut(row, 480) + cut(row + 1, 480)) / 2) * board.h / 480)];
  };
  const cells = [...Array(side * side).keys()].map(cell);
  const black = (p) => p[0] + p[1] + p[2] === 0;
  let gap = -1;
  await frameWhen('board', at(cells), (...seen) => {
    gap = seen.findIndex(black);
    return seen.filter(black).length === 1;
  }, 30, `a ${side} x ${side} board with one gap`);
  // The deal is over once half a second passes with no present; the gap is read again then.
  await page.waitForFunction(() => performance.now() - window.__tilora.presents.at(-1) > 500, { polling: 100, timeout: 30000 });
  const settled = await colours(page, cells);
  if (settled.filter(black).length !== 1) fail(`expected one black cell on the dealt ${side} x ${side} board`);
  gap = settled.findIndex(black);
  const row = Math.floor(gap / side);
  return { side, gap, touch: (column) => page.touchscreen.tap(...pagePoint(canvas, ...cell(row * side + column))) };
}

async function measure(name, setUp, viewport) {
  await session(name, async (screens) => {
    const { page } = screens;
    await page.evaluateOnNewDocument(() => {
      window.__tilora.inputs = [];
      const input = () => window.__tilora.inputs.push(performance.now());
      window.addEventListener('mousedown', input, true);
      window.addEventListener('touchstart', input, true);
    });
    const { side, gap, touch } = await setUp(screens);
    let gapColumn = gap % side;

    const intervals = [];
    const responses = [];
    let frames = 0;
    const from = await page.evaluate(() => performance.now());
    for (let glide = 0; glide < glides; ++glide) {
      const column = gapColumn < side / 2 ? side - 1 : 0;
      const seen = await presentCount(page);
      await touch(column);
      if (!(await nextPresent(page, seen, 5000))) screens.fail(`expected glide ${glide + 1} to present frames`);
      // Quiet: the glide is over once 250 ms pass with no present.
      await page.waitForFunction(() => performance.now() - window.__tilora.presents.at(-1) > 250, { polling: 50 });
      const { presents, input } = await page.evaluate((n) => ({ presents: window.__tilora.presents.slice(n), input: window.__tilora.inputs.at(-1) }), seen);
      responses.push(presents[0] - input);
      for (let i = 1; i < presents.length; ++i) intervals.push(presents[i] - presents[i - 1]);
      frames += presents.length;
      gapColumn = column;
    }
    const longTasks = await page.evaluate((t) => window.__tilora.longTasks.filter((task) => task.start >= t), from);
    const line = (label, values) =>
      `${label}: max ${ms(Math.max(...values))}, p50 ${ms(percentile(values, 50))}, p90 ${ms(percentile(values, 90))}, p99 ${ms(percentile(values, 99))}`;
    console.log(`${name}, ${side} x ${side}: ${glides} glides, ${frames} frames presented, ${intervals.length} intervals`);
    console.log(line('frame interval', intervals) + `; ${intervals.filter((t) => t > 20).length} over 20 ms (goal: none)`);
    console.log(line(phone ? 'tap to first present' : 'click to first present', responses));
    console.log(`long tasks (over 50 ms) while gliding: ${longTasks.length}` + (longTasks.length ? `, longest ${ms(Math.max(...longTasks.map((t) => t.duration)))}` : ''));
  }, viewport);
}

if (phone) {
  for (const side of [4, 8]) await measure('glide-phone', (screens) => phoneBoard(screens, side), PHONE);
} else {
  await measure('glide', classicBoard);
}

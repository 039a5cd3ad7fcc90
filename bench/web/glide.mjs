// glide.mjs — frame times while a row of tiles glides in the browser: the intervals between the game's presents, and long tasks.
// Usage: node bench/web/glide.mjs [GLIDES]   (from the repository root, after scripts/build-web and
//        the native build's tile_board; BUILD names its folder, default build; default 30 glides)
//
// A plain-tile picture is added and a game started at the 1:1 size; each glide is a click on the
// far end of the gap's row, which slides the two or three tiles between towards the gap. A
// glide's frames are the presents from the click until the game stops presenting (250 ms with
// none); their intervals are the frame times, and the click to the first present the response.
import { join } from 'node:path';
import { ms, nextPresent, percentile, presentCount, press, session } from './common.mjs';

const glides = Number(process.argv[2] ?? 30);
await session('glide', async ({ work, url, page, fail, tool, shotWhen }) => {
  await page.evaluateOnNewDocument(() => {
    window.__tilora.inputs = [];
    window.addEventListener('mousedown', () => window.__tilora.inputs.push(performance.now()), true);
  });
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
  let gapColumn = gap % 4;
  const row = Math.floor(gap / 4);

  const intervals = [];
  const responses = [];
  let frames = 0;
  const from = await page.evaluate(() => performance.now());
  for (let glide = 0; glide < glides; ++glide) {
    const column = gapColumn < 2 ? 3 : 0;
    const seen = await presentCount(page);
    await page.mouse.click(canvas.x + 160 * column + 80, canvas.y + 120 * row + 60);
    if (!(await nextPresent(page, seen, 5000))) fail(`expected glide ${glide + 1} to present frames`);
    // Quiet: the glide is over once 250 ms pass with no present.
    await page.waitForFunction(() => performance.now() - window.__tilora.presents.at(-1) > 250, { polling: 50 });
    const { presents, input } = await page.evaluate((n) => ({ presents: window.__tilora.presents.slice(n), input: window.__tilora.inputs.at(-1) }), seen);
    responses.push(presents[0] - input);
    for (let i = 1; i < presents.length; ++i) intervals.push(presents[i] - presents[i - 1]);
    frames += presents.length;
    gapColumn = column;
  }
  const longTasks = await page.evaluate((t) => window.__tilora.longTasks.filter((task) => task.start >= t), from);
  const line = (name, values) =>
    `${name}: max ${ms(Math.max(...values))}, p50 ${ms(percentile(values, 50))}, p90 ${ms(percentile(values, 90))}, p99 ${ms(percentile(values, 99))}`;
  console.log(`${glides} glides, ${frames} frames presented, ${intervals.length} intervals`);
  console.log(line('frame interval', intervals) + `; ${intervals.filter((t) => t > 20).length} over 20 ms (goal: none)`);
  console.log(line('click to first present', responses));
  console.log(`long tasks (over 50 ms) while gliding: ${longTasks.length}` + (longTasks.length ? `, longest ${ms(Math.max(...longTasks.map((t) => t.duration)))}` : ''));
});

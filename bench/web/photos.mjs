// photos.mjs — players' 12-megapixel photos in the browser: a photo just added, chosen, to its tiles in the preview; the wasm heap after adding and browsing 50 and a game.
// Usage: node bench/web/photos.mjs [PHOTOS]   (from the repository root, after scripts/build-web and
//        the native build's tile_board; BUILD names its folder, default build; default 50 photos)
//
// The photos are 4032 x 3024 JPEGs of quality 92 made here with ImageMagick (plasma, five different
// ones, each about 2.5 MB, repeated under 0-photo-01.jpg, 0-photo-02.jpg ... so they are the first
// rows of the list). First three are added through the chooser and chosen in turn on a fresh page;
// then the rest are added, the page is loaded again, all are chosen in turn, one is played a few
// moves, and the wasm heap is read. Each choice is timed inside the page from the Z key to the
// first present showing the photo in the preview (watchPreview).
import { execFileSync } from 'node:child_process';
import { copyFile } from 'node:fs/promises';
import { join } from 'node:path';
import { MiB, heapBytes, median, ms, nextPresent, percentile, presentCount, press, session, watchPreview } from './common.mjs';

const count = Number(process.argv[2] ?? 50);
await session('photos', async ({ work, url, page, errors, fail, shotWhen }) => {
  const distinct = Math.min(5, count);
  console.log(`making ${distinct} photos of 4032 x 3024 ...`);
  const sources = [];
  for (let i = 1; i <= distinct; ++i) {
    const file = join(work, `source-${i}.jpg`);
    execFileSync('nice', ['convert', '-seed', String(i), '-size', '4032x3024', 'plasma:fractal', '-quality', '92', file]);
    sources.push(file);
  }
  const photos = [];
  for (let i = 1; i <= count; ++i) {
    const file = join(work, `0-photo-${String(i).padStart(2, '0')}.jpg`);
    await copyFile(sources[(i - 1) % distinct], file);
    photos.push(file);
  }
  await page.evaluateOnNewDocument(watchPreview);
  async function heap(when) {
    const bytes = await heapBytes(page);
    console.log(`wasm heap ${when}: ${bytes == null ? 'not found' : `${MiB(bytes)} MiB (${(bytes / 1e6).toFixed(1)} MB)`}`);
  }

  // One of the game's presses once the frame has answered the one before: the next present.
  async function step(key) {
    const seen = await presentCount(page);
    await press(page, key);
    if (!(await nextPresent(page, seen, 10000))) fail(`expected the game to answer ${key}`);
  }
  // Z on the list's current row, to the photo shown in the preview; resolves to that time.
  async function choose(row) {
    const before = await page.evaluate(() => window.__tilora.previews.length);
    await press(page, 'z');
    try {
      await page.waitForFunction((n) => window.__tilora.previews[n]?.shown, { timeout: 30000 }, before);
    } catch {
      fail(`expected row ${row}'s photo in the preview within 30 s`);
    }
    const { key, shown } = await page.evaluate((n) => window.__tilora.previews[n], before);
    return shown - key;
  }
  // Each of the first n rows chosen in turn (18 rows a page; Right turns to the next), then cancelled.
  async function browse(n) {
    const times = [];
    for (let i = 0; i < n; ++i) {
      if (i > 0) await step((i % 18) === 0 ? 'Right' : 'Down');
      times.push(await choose(i + 1));
      if (i + 1 < n) await step('x');
    }
    return times;
  }
  // The bar lists at least n added pictures (storing 2.5 MB each takes a while).
  async function listed(n) {
    try {
      await page.waitForFunction((k) => document.querySelectorAll('#added-pictures li').length >= k, { timeout: 300000 }, n);
    } catch {
      fail(`expected ${n} pictures in #added-pictures within 5 minutes`);
    }
  }
  const list = async () => {
    await shotWhen('title', 'shows_title', 60);
    await press(page, 'z');
    await shotWhen('list', 'shows_list');
  };

  await page.goto(url, { waitUntil: 'load' });
  await heap('once the page has loaded');
  await (await page.$('#picture-files')).uploadFile(...photos.slice(0, 3));
  await listed(3);
  await list();
  const fresh = await browse(3);
  console.log(`just added, key to preview shown: ${fresh.map((t) => t.toFixed(0)).join(', ')} ms; goal <= 400 ms`);
  await heap('after 3 photos');

  await (await page.$('#picture-files')).uploadFile(...photos.slice(3));
  await listed(count);
  await page.reload({ waitUntil: 'load' });
  await list();
  const all = await browse(count);
  console.log(
    `all ${count}, key to preview shown: median ${ms(median(all))}, p90 ${ms(percentile(all, 90))}, max ${ms(Math.max(...all))}`,
  );
  await heap(`after browsing ${count}`);
  await step('z');
  // A few moves once the deal is over (no present for half a second); a move against the board's
  // edge presents nothing, which is no failure here.
  await page.waitForFunction(() => performance.now() - window.__tilora.presents.at(-1) > 500, { polling: 100, timeout: 30000 });
  for (const key of ['Left', 'Up', 'Right', 'Down', 'Left', 'Up']) {
    const seen = await presentCount(page);
    await press(page, key);
    await nextPresent(page, seen, 1000);
  }
  await heap(`after a game (peak, the heap never shrinks); goal <= 128 MB`);
  const { JSHeapUsedSize } = await page.metrics();
  console.log(`JavaScript heap in use: ${MiB(JSHeapUsedSize)} MiB`);
  if (errors.length) console.log(`console: ${errors.join(' | ')}`);
});

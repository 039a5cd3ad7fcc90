// photos.mjs — players' 12-megapixel photos in the browser: a photo just added, chosen, to its tiles in the preview; the wasm heap after adding and browsing 50 and a game.
// Usage: node bench/web/photos.mjs [PHOTOS]   (from the repository root, after scripts/build-web and
//        the native build's tile_board; BUILD names its folder, default build; default 50 photos)
//
// The photos are 4032 x 3024 JPEGs of quality 92 made here with ImageMagick (plasma, five different
// ones, each about 2.5 MB, repeated under 0-photo-01.jpg, 0-photo-02.jpg ... so they are the first
// rows of the list). First three are added through the chooser and chosen in turn on a fresh page;
// then the rest are added, the page is loaded again, all are chosen in turn, one is played a few
// moves, and the wasm heap is read. Each choice is a click on its row, timed inside the page to the
// first present showing the photo in the preview (watchPreview).
import { execFileSync } from 'node:child_process';
import { copyFile } from 'node:fs/promises';
import { join } from 'node:path';
import { MiB, heapBytes, median, ms, nextPresent, percentile, presentCount, press, session, watchPreview } from './common.mjs';

const count = Number(process.argv[2] ?? 50);
await session('photos', async ({ work, url, page, errors, fail, shoot, shotWhen }) => {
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

  // A click on row `row` (counted from 0) of the list's page, which chooses it: resolves to the time
  // from the click to the photo shown in the preview. (Clicks, not the arrow keys and Z: the arrow
  // keys froze the first browser builds.)
  async function choose(row) {
    const before = await page.evaluate(() => window.__tilora.previews.length);
    await page.mouse.click(canvas.x + 490, canvas.y + 20 * (3 + (row % 18)) + 10);
    try {
      await page.waitForFunction((n) => window.__tilora.previews[n]?.shown, { timeout: 30000 }, before);
    } catch {
      await shoot(`row-${row + 1}`);
      fail(`expected row ${row + 1}'s photo in the preview within 30 s`);
    }
    const { key, shown } = await page.evaluate((n) => window.__tilora.previews[n], before);
    return shown - key;
  }
  // Each of the first n rows chosen in turn, 18 rows a page, the page turned by its arrow.
  async function browse(n) {
    const times = [];
    for (let i = 0; i < n; ++i) {
      if (i > 0 && i % 18 === 0) {
        const seen = await presentCount(page);
        await page.mouse.click(canvas.x + 600, canvas.y + 240);
        if (!(await nextPresent(page, seen, 10000))) fail('expected the next page of the list');
      }
      times.push(await choose(i));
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
  // IndexedDB holds at least n of the player's pictures: the page copies them there in the
  // background, and a reload before that ends finds fewer.
  async function stored(n) {
    const enough = (k) =>
      new Promise((resolve) => {
        const open = indexedDB.open('/player');
        open.onerror = () => resolve(false);
        open.onsuccess = () => {
          const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          keys.onsuccess = () => resolve(keys.result.filter((key) => String(key).startsWith('/player/pictures/')).length >= k);
          keys.onerror = () => resolve(false);
          keys.transaction.oncomplete = () => open.result.close();
        };
      });
    try {
      await page.waitForFunction(enough, { timeout: 300000, polling: 1000 }, n);
    } catch {
      fail(`expected ${n} pictures stored in IndexedDB within 5 minutes`);
    }
  }
  const list = async () => {
    await shotWhen('title', 'shows_title', 60);
    await press(page, 'z');
    await shotWhen('list', 'shows_list');
  };

  await page.goto(url, { waitUntil: 'load' });
  const canvas = JSON.parse(await page.$eval('#canvas', (c) => JSON.stringify(c.getBoundingClientRect())));
  await heap('once the page has loaded');
  await (await page.$('#picture-files')).uploadFile(...photos.slice(0, 3));
  await listed(3);
  await list();
  const fresh = await browse(3);
  console.log(`just added, click to preview shown: ${fresh.map((t) => t.toFixed(0)).join(', ')} ms; goal <= 400 ms`);
  await heap('after 3 photos');

  await (await page.$('#picture-files')).uploadFile(...photos.slice(3));
  await listed(count);
  const storing = Date.now();
  await stored(count);
  console.log(`stored in IndexedDB ${((Date.now() - storing) / 1000).toFixed(1)} s after the bar listed them`);
  await page.reload({ waitUntil: 'load' });
  await list();
  const all = await browse(count);
  console.log(
    `all ${count}, click to preview shown: median ${ms(median(all))}, p90 ${ms(percentile(all, 90))}, max ${ms(Math.max(...all))}`,
  );
  await heap(`after browsing ${count}`);
  const seen = await presentCount(page);
  await press(page, 'z');
  if (!(await nextPresent(page, seen, 10000))) fail('expected Z to start a game');
  // A few clicks on the board once the deal is over (no present for half a second); a click
  // outside the gap's line moves nothing, which is no failure here.
  await page.waitForFunction(() => performance.now() - window.__tilora.presents.at(-1) > 500, { polling: 100, timeout: 30000 });
  for (const [x, y] of [[80, 60], [560, 60], [560, 420], [80, 420], [80, 60], [560, 60]]) {
    const before = await presentCount(page);
    await page.mouse.click(canvas.x + x, canvas.y + y);
    await nextPresent(page, before, 1000);
  }
  await heap(`after a game (peak, the heap never shrinks); goal <= 128 MB`);
  if (errors.length) console.log(`console: ${errors.join(' | ')}`);
});

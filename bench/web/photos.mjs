// photos.mjs — players' 12-megapixel photos in the browser: a photo just added, chosen, to its tiles in the preview; the wasm heap after adding and browsing 50 and a game.
// Usage: node bench/web/photos.mjs [PHOTOS] [--phone]   (from the repository root, after
//        scripts/build-web and the native build's tile_board; BUILD names its folder, default build;
//        default 50 photos)
//
// The photos are 4032 x 3024 JPEGs of quality 92 made here with ImageMagick (plasma, five different
// ones, each about 2.5 MB, repeated under 0-photo-01.jpg, 0-photo-02.jpg ... so they are the first
// rows of the list). First three are added through the chooser and chosen in turn on a fresh page;
// then the rest are added, the page is loaded again, all are chosen in turn, one is played a few
// moves, and the wasm heap is read. Each choice is a click on its row, timed inside the page to the
// first present showing the photo in the preview (watchPreview).
//
// With --phone, the same on the phone's screen by touch: the first three are tapped on the pictures
// screen as soon as it shows (their thumbnails perhaps not yet decoded), each timed to the picture
// opened large (watchView) and left by Back; after the reload the grid is dragged up a row at a time
// through all of them, the card at the top left opened large after every fourth drag, and one
// opened and played a few taps.
import { execFileSync } from 'node:child_process';
import { copyFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  GREEN, MiB, PHONE, args, colours, drag, heapBytes, median, middle, ms, near, nextPresent, percentile, phone, phoneCanvas,
  presentCount, press, session, tapAt, watchPreview, watchView,
} from './common.mjs';

const count = Number(args[0] ?? 50);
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
  if (!phone) await page.evaluateOnNewDocument(watchPreview);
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
  // The photos after the first three added, and stored, ready for a reload.
  async function addTheRest() {
    await (await page.$('#picture-files')).uploadFile(...photos.slice(3));
    await listed(count);
    const storing = Date.now();
    await stored(count);
    console.log(`stored in IndexedDB ${((Date.now() - storing) / 1000).toFixed(1)} s after the bar listed them`);
  }
  let canvas;
  const list = async () => {
    await shotWhen('title', 'shows_title', 60);
    await press(page, 'z');
    await shotWhen('list', 'shows_list');
  };

  // The phone's screen: the page loaded (again), its canvas measured, the view watched, `meanwhile`
  // done on the title; then the title tapped to the pictures, the grid at its top. (Photos added
  // while the pictures screen is up stayed plain placeholders in the build of 18 December.)
  async function phonePictures(load, meanwhile = async () => {}) {
    await load();
    const canvas = await phoneCanvas(page);
    await page.evaluate(watchView, { play: canvas.parts.play, picture: canvas.parts.view });
    await page.waitForFunction(() => window.__tilora.presents.length > 0, { timeout: 60000 });
    await meanwhile();
    await tapAt(page, canvas, Math.floor(canvas.pixels[0] / 2), Math.floor(canvas.pixels[1] / 2));
    await page.waitForFunction(() => {
      const [r, g, b] = document.getElementById('canvas').getContext('2d').getImageData(2, 2, 1, 1).data;
      return Math.abs(r - 30) + Math.abs(g - 84) + Math.abs(b - 46) < 12;
    }, { timeout: 30000, polling: 'raf' }).catch(() => fail('expected the pictures screen within 30 s'));
    return canvas;
  }
  // The card at the canvas's point (x, y) tapped: resolves to { view, shown }, the times from the
  // touch to the opened screen's first present and to the picture shown (shown null when it was
  // not within 10 s). The caller leaves it by Back.
  async function open(canvas, x, y, name) {
    const before = await page.evaluate(() => (window.__tilora.armView(), window.__tilora.views.length));
    await tapAt(page, canvas, x, y);
    const done = await page.waitForFunction((n) => window.__tilora.views[n]?.shown, { timeout: 10000 }, before).then(() => true, () => false);
    if (!done) {
      console.log(`${name}: the picture not shown large within 10 s`);
      return { view: NaN, shown: null };
    }
    const { touch, view, shown } = await page.evaluate((n) => window.__tilora.views[n], before);
    return { view: view - touch, shown: shown - touch };
  }
  async function back(canvas) {
    const play = canvas.parts.play;
    await tapAt(page, canvas, ...middle(canvas.parts.back));
    const end = Date.now() + 10000;
    while (near((await colours(page, [[play.x + 8, play.y + 8]]))[0], GREEN)) {
      if (Date.now() > end) fail('expected Back to leave the picture opened large');
      await nextPresent(page, await presentCount(page), 1000);
    }
  }
  const times = (list) => list.map((t) => (t.shown == null ? 'never' : `${t.shown.toFixed(0)} (opened ${t.view.toFixed(0)})`)).join(', ');

  async function onPhone() {
    let canvas = await phonePictures(() => page.goto(url, { waitUntil: 'load' }), async () => {
      await heap('once the page has loaded');
      await (await page.$('#picture-files')).uploadFile(...photos.slice(0, 3));
      await listed(3);
    });
    // The cards stand two to a row; the margins and the gap between are the same (phone_pictures.cpp).
    const card = canvas.parts.card0;
    const gap = canvas.pixels[0] - 2 * card.w - 2 * card.x;
    const pitch = card.h + gap;
    const cardMiddle = (k) => [card.x + (k % 2) * (card.w + gap) + Math.floor(card.w / 2), card.y + Math.floor(k / 2) * pitch + Math.floor(card.h / 3)];
    const fresh = [];
    for (let k = 0; k < 3; ++k) {
      fresh.push(await open(canvas, ...cardMiddle(k), `card ${k + 1}`));
      await back(canvas);
    }
    console.log(`just added, touch to the picture shown large: ${times(fresh)} ms; goal <= 400 ms`);
    await heap('after 3 photos');

    // The rest added on the pictures screen: only listed and stored, the page is loaded again.
    await addTheRest();
    canvas = await phonePictures(() => page.reload({ waitUntil: 'load' }));
    // A row's drag from low on the screen up by one card and gap, so the next row stands where the
    // first stood; the drags past the end only meet the grid's stop.
    const opened = [await open(canvas, ...cardMiddle(0), 'the first card')];
    await back(canvas);
    const rows = Math.ceil(count / 2);
    for (let row = 1; row < rows; ++row) {
      await drag(page, canvas, Math.floor(canvas.pixels[0] / 2), Math.floor((canvas.pixels[1] * 3) / 4), -pitch);
      if (row % 4 === 0) {
        opened.push(await open(canvas, ...cardMiddle(0), `the card at the top after ${row} drags`));
        await back(canvas);
      }
    }
    const shown = opened.map((t) => t.shown).filter((t) => t != null);
    console.log(`${rows - 1} drags, ${opened.length} opened large, ${shown.length} shown: touch to the picture shown median ${ms(median(shown))}, max ${ms(Math.max(...shown))} (${times(opened)} ms)`);
    await heap(`after browsing ${count}`);
    const played = await open(canvas, ...cardMiddle(0), 'the card to play');
    console.log(`the card played: ${times([played])} ms`);
    await tapAt(page, canvas, ...middle(canvas.parts.play));
    // A few taps on the board once the deal is over (no present for half a second); a tap outside
    // the gap's line moves nothing, which is no failure here.
    await page.waitForFunction(() => performance.now() - window.__tilora.presents.at(-1) > 500, { polling: 100, timeout: 30000 });
    const b = canvas.parts.board;
    const corners = [[b.x + 40, b.y + 40], [b.x + b.w - 40, b.y + 40], [b.x + b.w - 40, b.y + b.h - 40], [b.x + 40, b.y + b.h - 40]];
    for (const [x, y] of [...corners, ...corners]) await tapAt(page, canvas, x, y);
    await heap(`after a game (peak, the heap never shrinks); goal <= 128 MB`);
  }

  if (phone) {
    await onPhone();
    if (errors.length) console.log(`console: ${errors.join(' | ')}`);
    return;
  }
  await page.goto(url, { waitUntil: 'load' });
  canvas = JSON.parse(await page.$eval('#canvas', (c) => JSON.stringify(c.getBoundingClientRect())));
  await heap('once the page has loaded');
  await (await page.$('#picture-files')).uploadFile(...photos.slice(0, 3));
  await listed(3);
  await list();
  const fresh = await browse(3);
  console.log(`just added, click to preview shown: ${fresh.map((t) => t.toFixed(0)).join(', ')} ms; goal <= 400 ms`);
  await heap('after 3 photos');

  await addTheRest();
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
}, phone ? PHONE : undefined);

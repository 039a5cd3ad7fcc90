// common.mjs — what the browser benchmarks share: where the build is, the phone's screen, the moments watched inside the page, the wasm heap, percentiles.
import { spawnSync } from 'node:child_process';
import { rm } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { launch, nextPresent, openPage, presentCount, scratch, screens, serve } from '../../tests/web/lib.mjs';

export { launch, nextPresent, openPage, presentCount, press, serve } from '../../tests/web/lib.mjs';

// Run from the repository root: dist/web (or WEB_DIST) is served, $BUILD/tests/tile_board reads boards.
export const root = resolve('.');
export const dist = resolve(process.env.WEB_DIST ?? 'dist/web');
export const tileBoard = resolve(process.env.BUILD ?? 'build', 'tests/tile_board');

// `--phone` anywhere among a script's arguments plays the phone's layout; the other arguments keep
// their places.
export const phone = process.argv.includes('--phone');
export const args = process.argv.slice(2).filter((a) => a !== '--phone');

// A phone held upright, as tests/web/phone.mjs holds it: Chromium's 412 x 915 at 2.625 device
// pixels to the CSS pixel, touch only. The phone's layout draws at the canvas's own pixels.
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// The canvas once it has the screen's pixels (its CSS size times the ratio): its place on the page,
// its pixels, and where the game's phone layout puts each part in them, as phone_points (beside
// tile_board) prints them: { x, y, width, height, pixels: [w, h], parts: { name: { x, y, w, h } } }.
export async function phoneCanvas(page) {
  await page.waitForFunction((ratio) => {
    const c = document.getElementById('canvas');
    const box = c?.getBoundingClientRect();
    return c && c.width === Math.round(box.width * ratio) && c.height === Math.round(box.height * ratio);
  }, { timeout: 30000, polling: 'raf' }, PHONE.deviceScaleFactor);
  const canvas = await page.$eval('#canvas', (c) => ({ ...c.getBoundingClientRect().toJSON(), pixels: [c.width, c.height] }));
  const tool = join(dirname(tileBoard), 'phone_points');
  const run = spawnSync(tool, [...canvas.pixels.map(String), String(PHONE.deviceScaleFactor)], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${tool} failed: ${run.stderr}`);
  canvas.parts = Object.fromEntries(run.stdout.trim().split('\n').map((line) => {
    const [name, ...rect] = line.split(' ');
    const [x, y, w, h] = rect.map(Number);
    return [name, { x, y, w, h }];
  }));
  return canvas;
}
// The page's point over the canvas's pixel (px, py), and over the middle of a part.
export const pagePoint = (canvas, px, py) => [
  canvas.x + ((px + 0.5) * canvas.width) / canvas.pixels[0],
  canvas.y + ((py + 0.5) * canvas.height) / canvas.pixels[1],
];
export const middle = (r) => [r.x + Math.floor(r.w / 2), r.y + Math.floor(r.h / 2)];
// A finger's tap on the canvas's pixel (px, py); resolves once the game has presented after it (or
// after 2 s without), as a person's next tap comes after the screen answered.
export async function tapAt(page, canvas, px, py) {
  const seen = await presentCount(page);
  await page.touchscreen.tap(...pagePoint(canvas, px, py));
  await nextPresent(page, seen, 2000);
}
// A finger put down at the canvas's pixel (px, py) and moved `dy` pixels down (up when negative) in
// eight steps, each waited on until the game presents, then lifted.
export async function drag(page, canvas, px, py, dy) {
  await page.touchscreen.touchStart(...pagePoint(canvas, px, py));
  for (let step = 1; step <= 8; ++step) {
    const seen = await presentCount(page);
    await page.touchscreen.touchMove(...pagePoint(canvas, px, py + Math.round((dy * step) / 8)));
    await nextPresent(page, seen, 500);
  }
  await page.touchscreen.touchEnd();
}
// The colours at canvas pixels, as [r, g, b], and whether one is within `tolerance` of another.
export const colours = (page, points) =>
  page.evaluate((list) => {
    const context = document.getElementById('canvas').getContext('2d');
    return list.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points);
export const near = (a, b, tolerance = 6) => a.every((c, i) => Math.abs(c - b[i]) <= tolerance);
export const GREEN = [30, 84, 46];

// Runs `body` with a fresh browser's page on dist/web (not yet loaded), the screen checks, and a
// scratch folder `work` that is removed afterwards, or kept and named when the run fails. The page
// is the 1:1 size's, or `viewport`'s (PHONE).
export async function session(name, body, viewport) {
  const work = await scratch(`tilora-${name}-`);
  const server = await serve(dist);
  const chromium = await launch();
  try {
    const { page, errors } = await openPage(chromium.browser, { viewport });
    await body({ work, url: server.url, page, errors, ...screens(page, root, tileBoard, work) });
    await rm(work, { recursive: true, force: true });
  } catch (error) {
    console.error(`${error.message}\nkept ${work}`);
    process.exitCode = 1;
  } finally {
    await chromium.close();
    await server.close();
  }
}

// In the page, before its scripts (after lib.mjs's watchPresents): the first frame showing the
// title, checked on each present as tests/x11/lib.bash's shows_title checks a screenshot — not
// mostly black, the logo over the background, the prompt's dark text between the panels — and
// the next browser frame's animation callbacks, run once that frame has gone to the screen, both
// on performance.now()'s clock (from navigation; a callback's own timestamp can lie before the
// present in headless Chromium). Sets window.__tilora.title = { present, shown }. With a pixel
// `ratio`, the phone's title at the canvas's own pixels instead (phone_title.cpp): the dark prompt
// in its band css(48) below the middle, the frame not mostly black.
export function watchTitle(ratio) {
  const count = (data, test) => {
    let n = 0;
    for (let i = 0; i < data.length; i += 4) n += test(data[i], data[i + 1], data[i + 2]);
    return n;
  };
  const black = (r, g, b) => r === 0 && g === 0 && b === 0;
  // lib.bash's dark(): each channel within 39 of 40, so black itself is no text.
  const dark = (r, g, b) => r >= 1 && r <= 79 && g >= 1 && g <= 79 && b >= 1 && b <= 79;
  const classic = (context) =>
    count(context.getImageData(302, 336, 66, 24).data, dark) > 50 &&
    count(context.getImageData(220, 100, 200, 220).data, black) < 4400 &&
    count(context.getImageData(0, 0, 640, 480).data, black) < (640 * 480) / 2;
  // One pixel in 64 of the frame is enough to tell a black one (reading all 2.3 M each present
  // would slow the start being timed).
  const onPhone = (context) => {
    const { width, height } = context.canvas;
    const band = Math.round(height / 2 + 48 * ratio);
    if (count(context.getImageData(0, band, width, Math.round(44 * ratio)).data, dark) <= 500) return false;
    let blacks = 0, seen = 0;
    for (let y = 4; y < height; y += 8) {
      const row = context.getImageData(0, y, width, 1).data;
      for (let x = 4; x < width; x += 8, ++seen) blacks += black(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
    }
    return blacks < seen / 2;
  };
  const check = (context) => {
    if (window.__tilora.title || context.canvas.id !== 'canvas') return;
    if (!(ratio ? onPhone(context) : classic(context))) return;
    const title = { present: performance.now() };
    window.__tilora.title = title;
    requestAnimationFrame(() => (title.shown = performance.now()));
  };
  window.__tilora.onPresent = [...(window.__tilora.onPresent ?? []), check];
}

// In the page: each press of Z, and each click, is timed to the first present whose preview (the 16
// points where board_checks.bash's preview_points looks for tiles) differs from the preview at the
// press in 12 points or more — the photo's tiles shown. Appends { key, present, shown } to
// window.__tilora.previews.
export function watchPreview() {
  const points = Array.from({ length: 16 }, (_, t) => [110 + 45 * (t % 4) + 22, 60 + 45 * Math.floor(t / 4) + 22]);
  const sample = (context) => points.map(([x, y]) => context.getImageData(x, y, 1, 1).data.join());
  let waiting = null;
  window.__tilora.previews = [];
  const pressed = () => {
    const canvas = document.getElementById('canvas');
    waiting = { key: performance.now(), before: sample(canvas.getContext('2d')) };
  };
  window.addEventListener('keydown', (event) => event.key === 'z' && !event.repeat && pressed(), true);
  window.addEventListener('mousedown', pressed, true);
  const check = (context) => {
    if (!waiting || context.canvas.id !== 'canvas') return;
    const now = sample(context);
    if (now.filter((p, i) => p !== waiting.before[i]).length < 12) return;
    const done = { key: waiting.key, present: performance.now() };
    waiting = null;
    window.__tilora.previews.push(done);
    requestAnimationFrame(() => (done.shown = performance.now()));
  };
  window.__tilora.onPresent = [...(window.__tilora.onPresent ?? []), check];
}

// In the page, after load (a reload drops it): on the phone's screen, the next touch after
// window.__tilora.armView() is timed to the first present showing the picture opened large — Play's
// green at `play`'s three points and 12 or more of the 16 points of `picture` neither the
// placeholder's plain colour (phone_pictures_draw.cpp) nor black — and to the next frame's animation
// callbacks; { touch, view, present, shown } is appended to window.__tilora.views, where `view` is
// the first present of the opened screen (the picture perhaps still a placeholder).
export function watchView({ play, picture }) {
  const plays = [[play.x + 8, play.y + 8], [play.x + play.w - 9, play.y + 8], [play.x + 8, play.y + play.h - 9]];
  // Off the middles of a 4 x 4 or an 8 x 8 cut, where the cut lines are drawn.
  const points = Array.from({ length: 16 }, (_, t) => [
    picture.x + Math.floor(((t % 4) + 0.3) * (picture.w / 4)),
    picture.y + Math.floor((Math.floor(t / 4) + 0.3) * (picture.h / 4)),
  ]);
  const near = (p, [r, g, b]) => Math.abs(p[0] - r) <= 6 && Math.abs(p[1] - g) <= 6 && Math.abs(p[2] - b) <= 6;
  const read = (context, list) => list.map(([x, y]) => context.getImageData(x, y, 1, 1).data);
  let armed = false;
  let waiting = null;
  window.__tilora.views = [];
  window.__tilora.armView = () => (armed = true);
  window.addEventListener('touchstart', () => {
    if (armed) waiting = { touch: performance.now() };
    armed = false;
  }, true);
  const check = (context) => {
    if (!waiting || context.canvas.id !== 'canvas') return;
    if (!read(context, plays).every((p) => near(p, [30, 84, 46]))) return;
    waiting.view ??= performance.now();
    const shown = read(context, points).filter((p) => !near(p, [214, 222, 200]) && p[0] + p[1] + p[2] > 0);
    if (shown.length < 12) return;
    const done = { ...waiting, present: performance.now() };
    waiting = null;
    window.__tilora.views.push(done);
    requestAnimationFrame(() => (done.shown = performance.now()));
  };
  window.__tilora.onPresent = [...(window.__tilora.onPresent ?? []), check];
}

// The wasm heap's size in bytes: the memory Emscripten's code grew to (it never shrinks).
export const heapBytes = (page) =>
  page.evaluate(() => {
    const memory = globalThis.wasmMemory ?? globalThis.Module?.wasmMemory;
    const heap = globalThis.Module?.HEAPU8 ?? globalThis.HEAPU8;
    return memory?.buffer.byteLength ?? heap?.buffer.byteLength ?? null;
  });

export const MiB = (bytes) => (bytes / 2 ** 20).toFixed(1);

// The p-th percentile (0 to 100) of some numbers, the nearest rank.
export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}
export const median = (values) => percentile(values, 50);
export const ms = (value) => (value == null ? '-' : `${value.toFixed(1)} ms`);

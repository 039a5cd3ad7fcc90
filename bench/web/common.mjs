// common.mjs — what the browser benchmarks share: where the build is, the moments watched inside the page, the wasm heap, percentiles.
import { rm } from 'node:fs/promises';
import { resolve } from 'node:path';
import { launch, openPage, scratch, screens, serve } from '../../tests/web/lib.mjs';

export { launch, nextPresent, openPage, presentCount, press, serve } from '../../tests/web/lib.mjs';

// Run from the repository root: dist/web (or WEB_DIST) is served, $BUILD/tests/tile_board reads boards.
export const root = resolve('.');
export const dist = resolve(process.env.WEB_DIST ?? 'dist/web');
export const tileBoard = resolve(process.env.BUILD ?? 'build', 'tests/tile_board');

// Runs `body` with a fresh browser's page on dist/web (not yet loaded), the screen checks, and a
// scratch folder `work` that is removed afterwards, or kept and named when the run fails.
export async function session(name, body) {
  const work = await scratch(`tilora-${name}-`);
  const server = await serve(dist);
  const chromium = await launch();
  try {
    const { page, errors } = await openPage(chromium.browser);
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
// present in headless Chromium). Sets window.__tilora.title = { present, shown }.
export function watchTitle() {
  const count = (data, test) => {
    let n = 0;
    for (let i = 0; i < data.length; i += 4) n += test(data[i], data[i + 1], data[i + 2]);
    return n;
  };
  const black = (r, g, b) => r === 0 && g === 0 && b === 0;
  // lib.bash's dark(): each channel within 39 of 40, so black itself is no text.
  const dark = (r, g, b) => r >= 1 && r <= 79 && g >= 1 && g <= 79 && b >= 1 && b <= 79;
  const check = (context) => {
    if (window.__tilora.title || context.canvas.id !== 'canvas') return;
    if (count(context.getImageData(302, 336, 66, 24).data, dark) <= 50) return;
    if (count(context.getImageData(220, 100, 200, 220).data, black) >= 4400) return;
    if (count(context.getImageData(0, 0, 640, 480).data, black) >= (640 * 480) / 2) return;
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

// lib.mjs — what the browser test and the browser benchmarks share: dist/web served on the loopback, a fresh Chromium, the canvas's presents.
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the folder `root` on 127.0.0.1 at a free port, as any static server would: a file's ETag
// answered with 304 while it is unchanged. The browser is told to ask again before each use of
// its HTTP cache (no-cache), so a warm visit is the service worker's doing. Resolves to
// { url, close }.
export async function serve(root) {
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      const info = file.startsWith(normalize(root) + sep) && (await stat(file));
      if (!info?.isFile()) throw new Error('not found');
      const tag = `"${info.size}-${info.mtimeMs}"`;
      const headers = { ETag: tag, 'Cache-Control': 'no-cache' };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// A Chromium on a profile of its own (a scratch folder, removed by close()), headless.
// CHROMIUM names another binary than Debian's.
export async function launch() {
  const profile = await mkdtemp(join(tmpdir(), 'tilora-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // Root in a container has no sandbox to give. The browser's own autoplay rule stays: sound
    // waits for the first press, as for a player.
    args: ['--no-sandbox', '--mute-audio'],
    defaultViewport: null,
    // A page that stops answering fails the run within half a minute, not puppeteer's three.
    protocolTimeout: 30000,
  });
  return {
    browser,
    close: async () => {
      await browser.close().catch(() => {});
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// The size at which the 640 x 480 frame is drawn 1:1: the canvas above the 60-pixel bar.
export const VIEWPORT = { width: 640, height: 540, deviceScaleFactor: 1 };

// Installed before the page's own scripts: every putImageData on a 2D context (how the game
// presents a frame) is counted and timestamped on performance.now()'s clock, and long tasks are
// kept, so that tests can wait for the next frame and benchmarks can time them.
export function watchPresents() {
  const presents = [];
  const longTasks = [];
  window.__tilora = { presents, longTasks };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    presents.push(performance.now());
    for (const listener of window.__tilora.onPresent ?? []) listener(this);
    return result;
  };
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) longTasks.push({ start: e.startTime, duration: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  } catch {
    // No long task timing in this browser: the benchmark says so.
  }
}

// Installed before the page's own scripts: the browser's languages as a player set them.
function speak(languages) {
  Object.defineProperty(navigator, 'languages', { get: () => Object.freeze([...languages]) });
  Object.defineProperty(navigator, 'language', { get: () => languages[0] });
}

// A page of the browser (or of a context of its own) at the 1:1 size, watching presents, with every
// console error and uncaught exception kept in `errors`; `languages` stand for the browser's own,
// `viewport` for another screen than the 1:1 size (a phone's, with its pixel ratio and touch).
export async function openPage(browser, { touch = false, languages, viewport } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport ?? { ...VIEWPORT, hasTouch: touch, isMobile: false });
  await page.evaluateOnNewDocument(watchPresents);
  if (languages) await page.evaluateOnNewDocument(speak, languages);
  const errors = [];
  page.on('console', (message) => {
    const where = message.location()?.url;
    if (message.type() === 'error') errors.push(`console error: ${message.text()}${where ? ` (${where})` : ''}`);
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  return { page, errors };
}

// How many frames the game has presented on this document.
export const presentCount = (page) => page.evaluate(() => window.__tilora?.presents.length ?? 0);

// Waits until the game presents a frame after the `since`-th, for up to `ms`; false if none came
// (a still screen presents nothing, which is no failure for a caller that only wants a new frame
// when there is one).
export async function nextPresent(page, since, ms = 500) {
  try {
    await page.waitForFunction((n) => (window.__tilora?.presents.length ?? 0) > n, { timeout: ms, polling: 'raf' }, since);
    return true;
  } catch {
    return false;
  }
}

// The frame's pixels in each rectangle [x, y, width, height], as arrays of RGBA bytes, read from the
// canvas, which shows the frame 1:1 at the test's size.
export const framePixels = (page, ...rectangles) =>
  page.evaluate((list) => {
    const context = document.getElementById('canvas').getContext('2d');
    return list.map(([x, y, w, h]) => Array.from(context.getImageData(x, y, w, h).data));
  }, rectangles);

// A failure of an expectation: its message says what was expected, and the caller keeps the shot.
export class Failure extends Error {}

// The game's words for a screen reader: waits until the canvas's label ('#canvas') or the live
// region ('#spoken') matches `pattern`, polling as a reader would notice; its text, or null after `ms`.
export async function heard(page, selector, pattern, ms = 20000) {
  try {
    const found = await page.waitForFunction(
      (s, source) => {
        const element = document.querySelector(s);
        const text = s === '#canvas' ? element.getAttribute('aria-label') ?? '' : element.textContent;
        return new RegExp(source).test(text) && text;
      },
      { timeout: ms, polling: 50 },
      selector,
      pattern.source,
    );
    return await found.jsonValue();
  } catch {
    return null;
  }
}

// Key names as tile_board prints them (xdotool's) to puppeteer's.
export const KEY = { Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', z: 'z', x: 'x', Escape: 'Escape' };

// A press as a player makes it: down, held a moment (the game samples keys once per pass), up.
export async function press(page, ...names) {
  for (const name of names) {
    try {
      await page.keyboard.press(KEY[name] ?? name, { delay: 20 });
    } catch (error) {
      throw new Failure(`expected the page to take the key ${name}, but it stopped answering (${error.message.split('\n')[0]})`);
    }
  }
}

export const scratch = (prefix) => mkdtemp(join(tmpdir(), prefix));

// The window tests' screen checks (tests/x11/lib.bash and board_checks.bash, through checks.bash)
// and tile_board on screenshots of the page's canvas, written to the folder `work`.
export function screens(page, root, tileBoard, work) {
  let shots = 0;
  const self = {
    lastShot: '',
    fail(message) {
      throw new Failure(message + (self.lastShot ? ` (last screenshot ${self.lastShot})` : ''));
    },
    tool(...args) {
      const run = spawnSync(tileBoard, args, { encoding: 'utf8' });
      return { ok: run.status === 0, out: run.stdout.trim() };
    },
    // Runs a function of the window tests' scripts (a check, or one printing points or a pixel).
    bash(...args) {
      return spawnSync('bash', [join(root, 'tests/web/checks.bash'), root, tileBoard, ...args], { encoding: 'utf8' });
    },
    holds: (check, ...args) => self.bash(check, ...args).status === 0,
    // The x y words of one of board_checks.bash's point lists.
    points: (list) => self.bash(list).stdout.trim().split(/\s+/),
    pixel: (shot, x, y) => self.bash('pixel', shot, String(x), String(y)).stdout.trim(),
    async shoot(name) {
      self.lastShot = join(work, `${String(++shots).padStart(3, '0')}-${name}.png`);
      const canvas = await page.$('#canvas');
      if (!canvas) self.fail('expected a #canvas on the page');
      // Within the viewport as it is: a capture beyond it lays the page out again, and the canvas
      // inside the page's fixed stage then comes out black.
      await canvas.screenshot({ path: self.lastShot, captureBeyondViewport: false });
      return self.lastShot;
    },
    // Screenshots of the canvas until `check` (a check's name in the window tests, or a function of
    // the shot, which `what` describes) holds, taken again whenever the game presents a new frame,
    // for up to `limit` seconds; resolves to the shot that passed.
    async shotWhen(name, check, limit = 20, what = check) {
      const test = typeof check === 'function' ? check : (shot) => self.holds(check, shot);
      const end = Date.now() + limit * 1000;
      for (;;) {
        const seen = await presentCount(page);
        const shot = await self.shoot(name);
        if (await test(shot)) return shot;
        if (Date.now() > end) self.fail(`expected the ${name} screen within ${limit} s (${what})`);
        await nextPresent(page, seen, 1000);
      }
    },
    // The frame's pixels in `rectangles` (framePixels) until `test` of them holds, read again whenever
    // the game presents a new frame, for up to `limit` seconds; resolves to those that passed. On a
    // failure the last frame is kept as a screenshot.
    async frameWhen(name, rectangles, test, limit, what) {
      const end = Date.now() + limit * 1000;
      for (;;) {
        const seen = await presentCount(page);
        const parts = await framePixels(page, ...rectangles);
        if (test(...parts)) return parts;
        if (Date.now() > end) {
          await self.shoot(name);
          self.fail(`expected ${what} within ${limit} s`);
        }
        await nextPresent(page, seen, 1000);
      }
    },
  };
  return self;
}

// Runs a test's `play` and ends the process: "ok" and its time, or "FAIL", what failed, what the
// console said and the whole page as page.png in `work`, which is kept then. The browser and the
// server are closed either way.
export async function runAndExit(play, { page, errors, chromium, server, work, started = Date.now() }) {
  let status = 0;
  try {
    await play();
    console.log(`ok (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    status = 1;
    console.error(`FAIL: ${error instanceof Failure ? error.message : error.stack}`);
    await page?.screenshot({ path: join(work, 'page.png') }).catch(() => {});
    if (errors.length) console.error(`the console said:\n  ${errors.join('\n  ')}`);
    console.error(`kept ${work} (the whole page in page.png)`);
  } finally {
    await chromium.close();
    await server.close();
    if (status === 0) await rm(work, { recursive: true, force: true });
  }
  process.exit(status);
}

// motion.mjs — less motion in the page: with the browser's prefers-reduced-motion at "reduce", a move shows its tiles home in its own frame, where without it they glide over several frames.
//
//   node tests/web/motion.mjs ROOT [TILE_BOARD]
// ROOT is the repository (its dist/web is served, or WEB_DIST's folder). Frames are counted as the
// page presents them; the move is found and heard through the game's words, never the pixels.
import { join, resolve } from 'node:path';
import { Failure, heard as heardWords, launch, openPage, presentCount, runAndExit, scratch, serve } from './lib.mjs';

const [root] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root) {
  console.error('usage: node motion.mjs ROOT [TILE_BOARD]');
  process.exit(2);
}
const dist = resolve(process.env.WEB_DIST ?? join(root, 'dist/web'));
const work = await scratch('tilora-motion-');
const server = await serve(dist);
const chromium = await launch();
const errors = [];
const fail = (message) => {
  throw new Failure(message);
};

const heard = async (page, selector, pattern, ms = 20000) =>
  (await heardWords(page, selector, pattern, ms)) ?? fail(`expected ${selector} to match ${pattern} within ${ms / 1000} s`);

// The frames the page presents from an arrow's press until 30 of the browser's frames after the
// game said the move, with the browser's wish for motion as given.
async function framesOfAMove(motion) {
  const opened = await openPage(chromium.browser, { languages: ['en-US'] });
  const { page } = opened;
  try {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: motion }]);
    await page.goto(server.url, { waitUntil: 'load' });
    await heard(page, '#canvas', /^Title$/, 60000);
    const key = (name) => page.keyboard.press(name, { delay: 20 });
    await key('z');
    await heard(page, '#canvas', /^Pictures, page 1 of \d+/);
    await key('3');
    await key('z');
    await heard(page, '#canvas', / chosen, 3 × 3/);
    await key('z');
    const playing = await heard(page, '#canvas', /^Playing .+, 3 × 3, .*gap at row (\d)/);
    // Up slides the tile below the gap up: there is one unless the gap is on the last row.
    const arrow = /gap at row 3/.test(playing) ? 'ArrowDown' : 'ArrowUp';
    const before = await presentCount(page);
    await key(arrow);
    await heard(page, '#spoken', /^Tile \d moved (up|down)\./);
    await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const next = () => (++frames >= 30 ? done() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }));
    return (await presentCount(page)) - before;
  } finally {
    errors.push(...opened.errors);
    await page.close();
  }
}

await runAndExit(async () => {
  const gliding = await framesOfAMove('no-preference');
  const reduced = await framesOfAMove('reduce');
  if (gliding < 4) fail(`expected a move to glide over several frames without the wish for less motion; it took ${gliding}`);
  if (reduced > 2) fail(`expected a move in one frame (and at most the next) with prefers-reduced-motion; it took ${reduced}`);
  if (errors.length) fail('expected no error in the console');
  console.log(`less motion: a move presented in ${reduced} frame(s) with prefers-reduced-motion, ${gliding} without`);
}, { page: null, errors, chromium, server, work });

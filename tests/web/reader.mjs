// reader.mjs — the page as a screen reader meets it: every control named and reached with Tab with a ring to show it, the canvas an image named by the game's words, a whole 3 x 3 game played from the canvas's label and the live region alone, never from the frame, and the words in Japanese for a Japanese browser.
//
//   node tests/web/reader.mjs ROOT [TILE_BOARD]
// ROOT is the repository (its dist/web is served, or WEB_DIST's folder). The board is read from
// the label's rows ("rows: 1 2 3 / 4 gap 6 / 7 5 8"), solved by a breadth-first search here, and
// played by arrows, each move waited for in the live region's words.
import { join, resolve } from 'node:path';
import { Failure, heard as heardWords, launch, openPage, runAndExit, scratch, serve } from './lib.mjs';

const [root] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root) {
  console.error('usage: node reader.mjs ROOT [TILE_BOARD]');
  process.exit(2);
}
const dist = resolve(process.env.WEB_DIST ?? join(root, 'dist/web'));
const work = await scratch('tilora-reader-');
const server = await serve(dist);
const chromium = await launch();
const { page, errors } = await openPage(chromium.browser, { languages: ['en-US'] });
const fail = (message) => {
  throw new Failure(message);
};

const label = () => page.$eval('#canvas', (c) => c.getAttribute('aria-label') ?? '');
const spoken = () => page.$eval('#spoken', (r) => r.textContent);
// Waits until the label (`what` 'label') or the live region ('spoken') matches `pattern`; its text.
async function heard(what, pattern, ms = 20000) {
  const text = await heardWords(page, what === 'label' ? '#canvas' : '#spoken', pattern, ms);
  if (text !== null) return text;
  fail(`expected the ${what} to match ${pattern} within ${ms / 1000} s; the label says "${await label()}", the live region "${await spoken()}"`);
}
const key = (name) => page.keyboard.press(name, { delay: 20 });

// Every node of the accessibility tree, flattened.
function nodes(node, all = []) {
  if (!node) return all;
  all.push(node);
  for (const child of node.children ?? []) nodes(child, all);
  return all;
}

// The canvas in the tree: Chromium names the role of an img "image".
const isImage = (node) => node.role === 'img' || node.role === 'image';

// The page's controls by Tab from the first to the canvas, each with its ring; Shift+Tab leaves the
// canvas for the last control; Tab on the canvas is the game's (its menu).
async function tabThroughThePage() {
  const tree = nodes(await page.accessibility.snapshot());
  const canvas = tree.find(isImage);
  if (canvas?.name !== 'Title') fail(`expected the canvas an image named "Title", the tree has ${JSON.stringify(canvas)}`);
  const controls = tree.filter((n) => ['button', 'link'].includes(n.role));
  const names = controls.map((n) => n.name);
  for (const wanted of ['Add pictures', 'Your pictures', 'Full screen', 'Licences']) {
    if (!names.includes(wanted)) fail(`expected a control named "${wanted}", the page's are ${JSON.stringify(names)}`);
  }
  if (!names.some((n) => n.startsWith('Menu')) || controls.some((n) => !n.name?.trim())) fail(`expected every control named: ${JSON.stringify(names)}`);
  if (await page.$eval('#spoken', (r) => r.getAttribute('aria-live')) !== 'polite') fail('expected #spoken a polite live region');

  await page.focus('#menu');
  await key('Shift');  // a key, so that the focus is shown as a keyboard's
  const visited = [];
  for (let n = 0; n < 10; ++n) {
    const at = await page.evaluate(() => {
      const element = document.activeElement;
      const style = getComputedStyle(element);
      const bar = getComputedStyle(document.getElementById('bar')).boxShadow;
      return { id: element.id, ring: element.id === 'canvas' ? bar !== 'none' : style.outlineStyle !== 'none' && style.outlineWidth !== '0px' };
    });
    if (!at.ring) fail(`expected a focus ring on #${at.id} reached by Tab`);
    visited.push(at.id);
    if (at.id === 'canvas') break;
    await key('Tab');
  }
  const order = ['menu', 'add-pictures', 'your-pictures', 'fullscreen', 'licences', 'canvas'];
  if (visited.join() !== order.join()) fail(`expected Tab to go ${order.join(', ')}, it went ${visited.join(', ')}`);
  await page.keyboard.down('Shift');
  await key('Tab');
  await page.keyboard.up('Shift');
  const back = await page.evaluate(() => document.activeElement.id);
  if (back !== 'licences') fail(`expected Shift+Tab to leave the canvas for the licences, the focus is on #${back}`);
  await key('Tab');
  await key('Tab');
  await heard('label', /^Menu, .*, 1 of \d+$/);
  await key('Escape');
  await heard('label', /^Title$/);
  if ((await page.evaluate(() => document.activeElement.id)) !== 'canvas') fail('expected the canvas to keep the focus');
}

// The 3 x 3 board's tiles in reading order (0 the gap) from the label's rows.
function boardOf(text) {
  const rows = text.match(/rows: (.*)$/)?.[1];
  if (!rows) fail(`expected the label to give the board's rows, it says "${text}"`);
  return rows.split(' / ').flatMap((row) => row.split(' ').map((cell) => (cell === 'gap' ? 0 : Number(cell))));
}

// An arrow names the way its tile goes: Up slides the tile below the gap up, the gap one row down.
const ARROWS = [['ArrowUp', 3, 'up'], ['ArrowDown', -3, 'down'], ['ArrowLeft', 1, 'left'], ['ArrowRight', -1, 'right']];
function slide(tiles, [, gapStep]) {
  const gap = tiles.indexOf(0);
  const to = gap + gapStep;
  if (to < 0 || to > 8 || (Math.abs(gapStep) === 1 && Math.floor(to / 3) !== Math.floor(gap / 3))) return null;
  const next = [...tiles];
  [next[gap], next[to]] = [next[to], 0];
  return { next, tile: tiles[to] };
}

// The fewest arrows from `tiles` to the whole picture (the gap at the top left, 1 to 8 after it).
function solve(tiles) {
  const goal = '0,1,2,3,4,5,6,7,8';
  const start = tiles.join();
  const from = new Map([[start, null]]);
  for (let queue = [tiles], at = 0; at < queue.length && !from.has(goal); ++at) {
    for (const arrow of ARROWS) {
      const moved = slide(queue[at], arrow);
      if (!moved || from.has(moved.next.join())) continue;
      from.set(moved.next.join(), [queue[at].join(), arrow]);
      queue.push(moved.next);
    }
  }
  if (!from.has(goal)) fail(`expected ${start} to be solvable`);
  const path = [];
  for (let state = goal; state !== start; state = from.get(state)[0]) path.unshift(from.get(state)[1]);
  return path;
}

// Title, the list, the size 3, the first picture chosen and played; a move and its undo heard;
// then the game solved from the label's board, each arrow waited for in the live region's words.
async function playByWords() {
  await key('z');
  await heard('label', /^Pictures, page 1 of \d+, cursor on .+$/);
  await key('3');
  await key('z');
  await heard('label', /^.+ chosen, 3 × 3/);
  await key('z');
  let board = boardOf(await heard('label', /^Playing .+, 3 × 3, 0 moves, 0:00; gap at row \d, column \d, next to .*; rows: /));
  const [first] = solve(board);
  const { tile } = slide(board, first);
  const [name, , way] = first;
  await key(name);
  await heard('spoken', new RegExp(`^Tile ${tile} moved ${way}\\. 1 moves, \\d+:\\d\\d$`));
  await key('Backspace');
  const back = { up: 'down', down: 'up', left: 'right', right: 'left' }[way];
  await heard('spoken', new RegExp(`^Undo: Tile ${tile} moved ${back}\\. 0 moves, \\d+:\\d\\d$`));

  board = boardOf(await label());
  const path = solve(board);
  for (const [k, arrow] of path.entries()) {
    const moved = slide(board, arrow);
    await key(arrow[0]);
    const last = k === path.length - 1;
    const words = `^Tile ${moved.tile} moved ${arrow[2]}\\. ${k + 1} moves, \\d+:\\d\\d${last ? '\\. The picture is whole! Solved in' : '$'}`;
    await heard('spoken', new RegExp(words), 10000);
    board = moved.next;
  }
  const solved = await heard('label', new RegExp(`^Solved in ${path.length} moves, \\d+:\\d\\d`));
  const canvas = nodes(await page.accessibility.snapshot()).find(isImage);
  if (canvas?.name !== solved) fail(`expected the canvas named "${solved}" in the accessibility tree, it is ${JSON.stringify(canvas)}`);
  return path.length;
}

// A browser that prefers Japanese hears the game's words in Japanese, read as Japanese.
async function inJapanese() {
  const opened = await openPage(chromium.browser, { languages: ['ja-JP'] });
  try {
    await opened.page.goto(server.url, { waitUntil: 'load' });
    await opened.page.waitForFunction(() => document.getElementById('canvas').getAttribute('aria-label') === 'タイトル画面', { timeout: 60000 });
    const langs = await opened.page.evaluate(() => ['canvas', 'spoken'].map((id) => document.getElementById(id).lang).join());
    if (langs !== 'ja,ja') fail(`expected the canvas and the live region in Japanese (lang ja), they are ${langs}`);
    errors.push(...opened.errors);
  } catch (error) {
    if (error instanceof Failure) throw error;
    fail(`expected the title named タイトル画面 in a Japanese browser (${error.message.split('\n')[0]})`);
  } finally {
    await opened.page.close();
  }
}

await runAndExit(async () => {
  await page.goto(server.url, { waitUntil: 'load' });
  await heard('label', /^Title$/, 60000);
  await tabThroughThePage();
  const moves = await playByWords();
  await inJapanese();
  if (errors.length) fail('expected no error in the console');
  console.log(`the page by a screen reader's words: every control named and reached by Tab, a 3 x 3 game of ${moves} moves by the label and the live region`);
}, { page, errors, chromium, server, work });

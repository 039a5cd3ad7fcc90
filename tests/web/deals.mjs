// deals.mjs — deals to share in the page: a "#deal=" link deals the table's board for the next picture chosen, Ctrl+V plays a code from the browser's clipboard, and "#today" opens today's puzzle, whose result the bar's Share button copies with the link.
//
//   node tests/web/deals.mjs ROOT TILE_BOARD
// The boards are read from screenshots with the window tests' tile_board, on its plain picture of
// numbered tiles; the codes and their boards are the desktop tests' table (tests/board/deal_codes.txt).
import { readFile, rm } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { Failure, launch, openPage, press, scratch, screens, serve } from './lib.mjs';

const [root, tileBoard] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root || !tileBoard) {
  console.error('usage: node deals.mjs ROOT TILE_BOARD');
  process.exit(2);
}
const dist = resolve(process.env.WEB_DIST ?? join(root, 'dist/web'));
const work = await scratch('tilora-deals-');
const table = (await readFile(join(root, 'tests/board/deal_codes.txt'), 'utf8'))
  .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split(' '))
  .filter(([code]) => code.startsWith('4-')).map(([code, ...tiles]) => ({ code, board: tiles.join(' ') }));

const server = await serve(dist);
const chromium = await launch();
await chromium.browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
const { page, errors } = await openPage(chromium.browser);
const { fail, tool, shotWhen } = screens(page, root, tileBoard, work);
const plain = join(work, '0-plain.png');
tool('picture', plain);

const canvasAt = async () => JSON.parse(await page.$eval('#canvas', (c) => JSON.stringify(c.getBoundingClientRect())));
const boardOf = (shot) => tool('read', shot, '4').out.trim();

// From the title to the board of the plain picture: Z, the first row clicked, Z.
async function playPlainPicture(round) {
  await shotWhen(`title${round}`, 'shows_title', 60);
  await press(page, 'z');
  await shotWhen(`list${round}`, 'shows_list');
  const canvas = await canvasAt();
  await page.mouse.click(canvas.x + 490, canvas.y + 70, { delay: 120 });
  await shotWhen(`chosen${round}`, 'chosen_with_tiles');
  await press(page, 'z');
  return boardOf(await shotWhen(`board${round}`, 'board_at_rest'));
}

try {
  // A link with a deal: the first game is the code's board, whatever the picture.
  const [linked, pasted] = table;
  await page.goto(`${server.url}#deal=${linked.code}`, { waitUntil: 'load' });
  await shotWhen('title0', 'shows_title', 60);
  await (await page.$('#picture-files')).uploadFile(plain);
  await page.waitForFunction(() => document.querySelector('#added-pictures')?.textContent.includes('0-plain.png'), { timeout: 10000 });
  const first = await playPlainPicture(1);
  if (first !== linked.board) fail(`#deal=${linked.code} dealt ${first}, the table says ${linked.board}`);

  // A code from the clipboard, Ctrl+V on the list: the next game is its board.
  await press(page, 'Escape');
  await page.evaluate((code) => navigator.clipboard.writeText(code), pasted.code);
  await shotWhen('title-again', 'shows_title', 60);
  await press(page, 'z');
  await shotWhen('list-again', 'shows_list');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
  // The notice of the code taken is drawn over the list: the next deal is the code's.
  await shotWhen('code-taken', (shot) => Number(tool('count', shot, '24,24,24', '0', '40', '640', '26').out) > 2000);
  const canvas = await canvasAt();
  await page.mouse.click(canvas.x + 490, canvas.y + 70, { delay: 120 });
  await shotWhen('chosen-again', 'chosen_with_tiles');
  await press(page, 'z');
  const second = boardOf(await shotWhen('board-again', 'board_at_rest'));
  if (second !== pasted.board) fail(`Ctrl+V of ${pasted.code} dealt ${second}, the table says ${pasted.board}`);

  // "#today": Z on the title opens today's puzzle; S to the end; the bar's Share copies the line
  // and the link (this browser has no share sheet).
  // A fresh load: from the same address with another fragment the browser would only scroll.
  await page.goto('about:blank');
  await page.goto(`${server.url}#today`, { waitUntil: 'load' });
  await shotWhen('title-today', 'shows_title', 60);
  await press(page, 'z');
  // S held repeats its step to the end of the solution.
  await page.keyboard.down('s');
  await page.waitForFunction(() => !document.getElementById('share').hidden, { timeout: 90000, polling: 100 });
  await page.keyboard.up('s');
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('copied'), { timeout: 5000 });
  const line = await page.evaluate(() => navigator.clipboard.readText());
  const now = new Date();
  const number = Math.round((Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) - Date.UTC(2026, 11, 18)) / 86400000) + 1;
  const expected = new RegExp(`^Tilora #${number} · 4×4 · \\d+ moves · \\d+:\\d\\d ${server.url.replace(/[/.]/g, '\\$&')}#today$`);
  if (!expected.test(line)) fail(`the shared line was "${line}", not ${expected}`);
  const unexpected = errors.filter((e) => !e.includes('Ignored attempt to cancel'));
  if (unexpected.length) fail(unexpected.join('\n'));
  console.log(`PASS: deals in the page (#deal= ${linked.code}, Ctrl+V ${pasted.code}, #today shared as "${line}")`);
  await rm(work, { recursive: true, force: true });
} catch (error) {
  console.error(error instanceof Failure ? error.message : error);
  console.error(`kept ${work}`);
  process.exitCode = 1;
} finally {
  await chromium.close();
  await server.close();
}

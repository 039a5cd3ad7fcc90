// page.js — the page around the game: lasting storage, the player's own pictures, the canvas at the screen's pixels, full screen, sound at the first press, and the keys shared between the game and the page's controls.
//
// The game sees one file system: the shipped data under /game (its picture folder /game/dat/img),
// and the player's folder /player, which the browser keeps in IndexedDB. Pictures the player adds
// are stored in /player/pictures and reach the picture folder, so the game lists them beside the
// shipped ones by its own rules: while the game runs, as files dropped on its window, which it
// checks and copies in and points the list at; at the next start, linked in.
'use strict';

const PLAYER_FOLDER = '/player';
const ADDED_FOLDER = '/player/pictures';
const PICTURE_FOLDER = '/game/dat/img';
// What the game's decoders read in the browser, known by the file's first bytes. TGA has no mark
// of its own and is known by its name.
const PICTURE_MARKS = [
  [0x89, 0x50, 0x4e, 0x47],  // PNG
  [0xff, 0xd8, 0xff],        // JPEG
  [0x42, 0x4d],              // BMP
  [0x44, 0x44, 0x53, 0x20],  // DDS
];
const LARGEST_PICTURE = 64 << 20;
// Saves of a busy game come in bursts: they are copied to IndexedDB together, this long after.
const PERSIST_DELAY_MS = 250;

const page = {
  stage: document.getElementById('stage'),
  files: document.getElementById('picture-files'),
  panel: document.getElementById('picture-panel'),
  list: document.getElementById('added-pictures'),
  empty: document.getElementById('no-pictures'),
  note: document.getElementById('note'),
  dropping: document.getElementById('dropping'),
  // `pictures`: pictures added or removed since the last copy began; `storing`: a copy under way
  // carries some.
  persist: { timer: 0, running: false, again: false, pictures: false, storing: false },
  gameStarted: false,
};

function say(text) {
  page.note.textContent = text;
}

function isPicture(bytes, name) {
  const starts = (mark) => mark.every((b, i) => bytes[i] === b);
  if (PICTURE_MARKS.some(starts)) return true;
  const riff = String.fromCharCode(...bytes.subarray(0, 4)) + String.fromCharCode(...bytes.subarray(8, 12));
  if (riff === 'RIFFWEBP') return true;
  return /\.(tga|dat)$/i.test(name) && bytes.length > 18;
}

function exists(path) {
  try {
    FS.lstat(path);
    return true;
  } catch (e) {
    return false;
  }
}

// A name the picture folder does not hold yet: a second "sunset.jpg" becomes "sunset (2).jpg".
function freeName(wanted) {
  let name = wanted.replace(/[\/\\\x00-\x1f]/g, '_').replace(/^\.+/, '') || 'picture';
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  const extension = dot > 0 ? name.slice(dot) : '';
  for (let n = 2; exists(PICTURE_FOLDER + '/' + name) || exists(ADDED_FOLDER + '/' + name); ++n) {
    name = `${stem} (${n})${extension}`;
  }
  return name;
}

function addedNames() {
  try {
    return FS.readdir(ADDED_FOLDER).filter((name) => name !== '.' && name !== '..').sort();
  } catch (e) {
    return [];
  }
}

// IndexedDB is written in the background; one copy runs at a time, and changes made during it are
// copied right after.
function persistSoon() {
  const p = page.persist;
  if (p.running) {
    p.again = true;
    return;
  }
  clearTimeout(p.timer);
  p.timer = setTimeout(persistNow, PERSIST_DELAY_MS);
}

function persistNow() {
  const p = page.persist;
  clearTimeout(p.timer);
  if (p.running) {
    p.again = true;
    return;
  }
  p.running = true;
  p.storing = p.pictures;
  p.pictures = false;
  FS.syncfs(false, (error) => {
    p.running = false;
    p.storing = false;
    if (error) console.warn('Tilora: your pictures and records could not be stored in this browser', error);
    if (p.again) {
      p.again = false;
      persistSoon();
    }
  });
}

function showAddedPictures() {
  const names = addedNames();
  page.list.replaceChildren(...names.map((name) => {
    const item = document.createElement('li');
    const label = document.createElement('span');
    label.className = 'name';
    label.textContent = name;
    const remove = document.createElement('button');
    remove.className = 'remove';
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.title = `Remove ${name} from the game`;
    remove.setAttribute('aria-label', `Remove ${name}`);
    remove.addEventListener('click', () => removePicture(name));
    item.append(label, remove);
    return item;
  }));
  page.empty.hidden = names.length > 0;
}

// Pictures added while the game runs come to it as a drop on its window does: it checks each,
// copies it into the picture folder under the same (free) name, and the list points at the first.
// Added before the game starts, they are linked in with the rest. A removal is news of the folder.
function tellGame(added = []) {
  page.persist.pictures = true;
  if (added.length && page.gameStarted) {
    Module.droppedPictures = added.map((name) => ADDED_FOLDER + '/' + name);
    Module._tilora_pictures_dropped(added.length);
    Module.droppedPictures = [];
  } else if (!added.length && Module._tilora_folder_changed) {
    Module._tilora_folder_changed();
  }
  showAddedPictures();
  persistNow();
}

async function addPictures(fileList) {
  const added = [];
  const refused = [];
  for (const file of fileList) {
    if (file.size > LARGEST_PICTURE) {
      refused.push(file.name);
      continue;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!isPicture(bytes, file.name)) {
      refused.push(file.name);
      continue;
    }
    const name = freeName(file.name);
    FS.writeFile(ADDED_FOLDER + '/' + name, bytes);
    added.push(name);
  }
  if (added.length) tellGame(added);
  const parts = [];
  if (added.length) parts.push(`Added ${added.join(', ')}.`);
  if (refused.length) parts.push(`Not a picture the game reads (PNG, JPEG, WebP, BMP, TGA, DDS): ${refused.join(', ')}.`);
  say(parts.join(' '));
}

function removePicture(name) {
  for (const path of [PICTURE_FOLDER + '/' + name, ADDED_FOLDER + '/' + name]) {
    try {
      FS.unlink(path);
    } catch (e) {
      // already gone
    }
  }
  tellGame();
  say(`Removed ${name}.`);
}

// The game's texts are Japanese as written, or English. Emscripten would name the locale after the
// browser's first language as it is, and the C library's gettext, which finds a catalogue by that
// name alone, would leave a German or French player the texts as written. So the first of the
// browser's languages that is Japanese or English decides, and English stands for any other, as
// on the desktop.
function chooseLanguage() {
  const languages = navigator.languages?.length ? navigator.languages : [navigator.language ?? ''];
  const known = languages.map((tag) => String(tag).split(/[-_]/)[0].toLowerCase()).find((l) => l === 'ja' || l === 'en');
  ENV.LANG = known === 'ja' ? 'ja_JP.UTF-8' : 'en_US.UTF-8';
  // The game's words are read out in its language, the page's own in English.
  for (const id of ['canvas', 'spoken']) document.getElementById(id).lang = known === 'ja' ? 'ja' : 'en';
}

// Emscripten 3.1.6's FS.rename keeps the file it replaces in its table of names, behind the one
// that replaced it: once that one is deleted, the old file is found under the name again. The game
// saves a data file by renaming a new copy over it, and deletes a finished game's file, which would
// then come back, as saved two moves before the end, the next time its picture is played. The
// replaced file leaves the table here.
function mendRename() {
  const rename = FS.rename;
  FS.rename = (from, to) => {
    let replaced = null;
    try {
      replaced = FS.lookupPath(to).node;
    } catch (e) {
      // nothing there yet
    }
    rename.call(FS, from, to);
    if (replaced && FS.lookupPath(to).node !== replaced) FS.hashRemoveNode(replaced);
  };
}

// Before the game starts: the player's folder read back from IndexedDB.
function openPlayerFolder() {
  FS.mkdir(PLAYER_FOLDER);
  FS.mount(IDBFS, {}, PLAYER_FOLDER);
  ENV.TILORA_DATA_DIR = PLAYER_FOLDER;
  addRunDependency('player-folder');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Tilora: nothing stored in this browser could be read', error);
    if (!exists(ADDED_FOLDER)) FS.mkdir(ADDED_FOLDER);
    removeRunDependency('player-folder');
  });
}

// Once the shipped data is in place too: each added picture linked into the picture folder.
function linkAddedPictures() {
  FS.mkdirTree(PICTURE_FOLDER);
  for (const name of addedNames()) {
    if (!exists(PICTURE_FOLDER + '/' + name)) FS.symlink(ADDED_FOLDER + '/' + name, PICTURE_FOLDER + '/' + name);
  }
  page.gameStarted = true;
  showAddedPictures();
  if (document.activeElement === document.body) focusGame();
}

function focusGame() {
  Module.canvas.focus({ preventScroll: true });
}

// Browsers hold sound back until the player presses something on the page.
function wakeSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
}

// A link to the page may carry a deal: "#deal=4-K7QX2M9" waits that deal for the next picture
// chosen, "#today" opens today's puzzle. The game takes them as its command line's options.
function linkOptions() {
  const hash = decodeURIComponent(location.hash.slice(1));
  if (hash === 'today') return ['--today'];
  if (hash.startsWith('deal=')) return ['--deal', hash.slice(5).slice(0, 32)];
  return [];
}

// The game's "Play a code" when the clipboard holds none: the browser's own box to type it in.
function askForCode() {
  return window.prompt('Type a deal code (for example 4-K7QX2M9):') || '';
}

// The bar's Share button, shown while the game offers a line to send (after today's puzzle): the
// share sheet where the browser has one, else the clipboard, from the press itself.
function offerShare(line, link) {
  const button = document.getElementById('share');
  if (!button) return;
  page.share = line ? { text: line, url: location.href.split('#')[0] + link } : null;
  button.hidden = !line;
}

function share() {
  const shared = page.share;
  if (!shared) return;
  if (navigator.share) {
    navigator.share(shared).catch(() => {});
  } else if (navigator.clipboard) {
    navigator.clipboard.writeText(`${shared.text} ${shared.url}`).then(() => say('The result is copied: paste it to send it.'), () => {});
  }
}
document.getElementById('share').addEventListener('click', share);

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: linkOptions(),
  tiloraAskForText: askForCode,
  tiloraOfferShare: offerShare,
  // Asked by the game when its window opens (fitCanvas), and for the ratio (window_pixel_ratio).
  fitCanvas,
  pixelRatio,
  preRun: [chooseLanguage, mendRename, openPlayerFolder],
  onRuntimeInitialized: linkAddedPictures,
  persistPlayerFolder: persistSoon,
  // The paths of pictures being handed to the game as a drop, read by it during the call.
  droppedPictures: [],
  print: (text) => console.log(text),
  // The game's notes on stderr (a file it could not read, say) are no failures of the page.
  printErr: (text) => console.warn(text),
};

// The game fills the page above the bar, which takes two rows or more on a narrow screen. The
// bar's height is set before the game measures its canvas, and when it changes the game is told
// as of any resize.
function fitAboveBar() {
  const height = `${document.getElementById('bar').offsetHeight}px`;
  if (document.documentElement.style.getPropertyValue('--bar') === height) return;
  document.documentElement.style.setProperty('--bar', height);
  window.dispatchEvent(new Event('resize'));
}
fitAboveBar();
new ResizeObserver(fitAboveBar).observe(document.getElementById('bar'));

// The canvas has as many pixels as the screen shows it with, its CSS size times the device's pixel
// ratio: a phone's screen then shows the frame scaled once, into its own pixels, where a canvas of
// CSS pixels would be blown up again by the browser, blurred. SDL's window is the canvas at that
// size (tilora_canvas_sized, which has SDL size the canvas): the game scales its frame into all of
// it, and SDL maps a pointer's CSS position onto its window's pixels.
function pixelRatio() {
  return window.devicePixelRatio || 1;
}

function fitCanvas() {
  const canvas = Module.canvas;
  const box = canvas.getBoundingClientRect();
  const width = Math.max(1, Math.round(box.width * pixelRatio()));
  const height = Math.max(1, Math.round(box.height * pixelRatio()));
  if (canvas.width === width && canvas.height === height) return;
  if (Module._tilora_canvas_sized) Module._tilora_canvas_sized(width, height);
}

// A change of the ratio (the page zoomed, the window taken to another screen) is no resize of the
// canvas: it is watched as a media query of the ratio at the time, made again at each change.
function watchPixelRatio() {
  matchMedia(`(resolution: ${pixelRatio()}dppx)`).addEventListener('change', () => {
    fitCanvas();
    watchPixelRatio();
  }, { once: true });
}
watchPixelRatio();
new ResizeObserver(fitCanvas).observe(Module.canvas);
for (const type of ['resize', 'orientationchange']) window.addEventListener(type, fitCanvas);
document.addEventListener('fullscreenchange', fitCanvas);
// SDL's Emscripten back end sets the canvas to its CSS size when it opens its window and on each
// resize of the browser's window, after the page's own handler: the screen's pixels are put back
// at once, before the browser paints.
new MutationObserver(fitCanvas).observe(Module.canvas, { attributes: true, attributeFilter: ['width', 'height'] });

page.files.addEventListener('change', () => {
  addPictures(Array.from(page.files.files)).finally(() => {
    page.files.value = '';
  });
});
document.getElementById('add-pictures').addEventListener('click', () => page.files.click());
// The game's own menu, for a player with neither a right button nor keys; the keys then go on to it.
document.getElementById('menu').addEventListener('click', () => {
  if (Module._tilora_open_menu) Module._tilora_open_menu();
  focusGame();
});
document.getElementById('your-pictures').addEventListener('click', (event) => {
  page.panel.hidden = !page.panel.hidden;
  event.currentTarget.setAttribute('aria-expanded', String(!page.panel.hidden));
});
// The whole page goes full screen, its bar too: a player without keys leaves by the same button,
// and the Menu button stays in reach.
document.getElementById('fullscreen').addEventListener('click', () => {
  const whole = document.documentElement;
  if (document.fullscreenElement) document.exitFullscreen();
  else if (whole.requestFullscreen) whole.requestFullscreen().catch(() => say('This browser refused full screen.'));
});
document.addEventListener('fullscreenchange', () => {
  document.getElementById('fullscreen').setAttribute('aria-pressed', String(Boolean(document.fullscreenElement)));
});

window.addEventListener('dragover', (event) => {
  event.preventDefault();
  page.dropping.hidden = false;
});
window.addEventListener('dragleave', () => {
  page.dropping.hidden = true;
});
window.addEventListener('drop', (event) => {
  event.preventDefault();
  page.dropping.hidden = true;
  addPictures(Array.from(event.dataTransfer.files));
});

for (const type of ['keydown', 'pointerdown', 'touchend']) window.addEventListener(type, wakeSound, true);
// A press on the game gives it the focus, and the keys.
page.stage.addEventListener('pointerdown', focusGame);

// SDL reads the keys on the window and holds every one back from the page, Tab and Enter too. On
// the page's own controls, Tab and Shift+Tab go from one to the next, and Enter and Space press
// them, and the game never sees those; its other keys reach it wherever the focus is. On the canvas
// every key is the game's (Tab opens its menu) but Shift+Tab, the way back to the bar.
function keepPageKeys(event) {
  const target = event.target;
  if (target === document.body || target === document.documentElement) return;
  const pageKey = target === Module.canvas ? event.key === 'Tab' && event.shiftKey : ['Tab', 'Enter', ' '].includes(event.key);
  if (pageKey) event.stopPropagation();
}
for (const type of ['keydown', 'keyup', 'keypress']) window.addEventListener(type, keepPageKeys, true);
// Added photos take seconds to store: leaving before they are stored would lose them, so the
// browser asks the player first. (A game's saves are small and stored within a second.)
window.addEventListener('beforeunload', (event) => {
  const p = page.persist;
  if (!p.pictures && !p.storing) return;
  event.preventDefault();
  event.returnValue = '';
});
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') persistNow();
});

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Tilora: works online only', error));
}

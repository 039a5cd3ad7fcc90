// startup-split.mjs — where a visit's start goes in the page: the files' arrival, the page's and the runtime's milestones and the game's own start marks, on one clock, up to the title.
// Usage: node bench/web/startup-split.mjs [VISITS]   (from the repository root, after scripts/build-web;
//        one browser, a first visit that installs the service worker, then VISITS warm ones, 3 by default)
//
// The game writes its marks (TILORA_START_MARKS, as bench/startup-split reads them on the desktop)
// into its own file system, where they are read back once the title is shown; its clock in the
// page is performance.now(), the page's own, so every line is in milliseconds from the navigation.
import { args, dist, launch, openPage, serve, watchTitle } from './common.mjs';

const visits = Number(args[0] ?? 3);
const server = await serve(dist);

// Before the page's scripts: the data's request and arrival, the runtime's first steps.
function markPage() {
  const mark = (name) => (window.__split ??= []).push([performance.now(), name]);
  const open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    mark(`asked for ${url}`);
    this.addEventListener('load', () => mark(`${url} in the page`));
    return open.call(this, method, url, ...rest);
  };
  document.addEventListener('DOMContentLoaded', () => mark('the page read (DOMContentLoaded)'));
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (given) => {
      // The runtime's script sets Module again to the same object: it is marked once.
      if (given === module) return;
      module = given;
      module.preRun = [() => {
        mark('the code ready, the runtime starting (preRun)');
        ENV.TILORA_START_MARKS = '/start-marks.txt';
      }, ...(module.preRun ?? [])];
      const initialized = module.onRuntimeInitialized;
      module.onRuntimeInitialized = () => {
        mark('the files in place, main next');
        initialized?.();
      };
    },
  });
}

const chromium = await launch();
try {
  for (let visit = 0; visit <= visits; ++visit) {
    const { page } = await openPage(chromium.browser, {});
    await page.evaluateOnNewDocument(watchTitle, 0);
    await page.evaluateOnNewDocument(markPage);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__tilora.title?.shown, { timeout: 60000 });
    if (visit === 0) {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.close();
      continue;
    }
    await page.waitForFunction(() => { try { FS.stat('/start-marks.txt'); return true; } catch { return false; } }, { timeout: 10000 });
    const lines = await page.evaluate(() => {
      const all = [...window.__split];
      for (const e of performance.getEntriesByType('resource')) all.push([e.responseEnd, `${e.name.split('/').pop()} fetched`]);
      for (const line of FS.readFile('/start-marks.txt', { encoding: 'utf8' }).trim().split('\n')) {
        const [at, ...step] = line.split(' ');
        all.push([Number(at), `game: ${step.join(' ')}`]);
      }
      all.push([window.__tilora.presents[0], 'first frame presented']);
      all.push([window.__tilora.title.shown, 'title shown']);
      return all.sort((a, b) => a[0] - b[0]).map(([at, what]) => `${at.toFixed(0).padStart(6)} ms  ${what}`);
    });
    console.log(`warm visit ${visit}:\n${lines.join('\n')}`);
    await page.close();
  }
} finally {
  await chromium.close();
}
process.exit(0);

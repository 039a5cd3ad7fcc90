import { args, dist, launch, openPage, serve, watchTitle } from './common.mjs';
const server = await serve(dist);
function hooks() {
  const t = (name) => (window.__marks ??= []).push([name, Math.round(performance.now())]);
  const open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (m, u) { t('xhr ' + u); this.addEventListener('load', () => t('xhr done ' + u)); return open.apply(this, arguments); };
  const f = window.fetch;
  window.fetch = function (u) { t('fetch ' + (u.url ?? u)); return f.apply(this, arguments); };
  let mod;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => mod, set: (m) => {
    mod = m;
    const pre = m.preRun; m.preRun = [() => { t('preRun'); ENV.TILORA_START_MARKS = '/marks.txt'; }, ...pre];
    const init = m.onRuntimeInitialized; m.onRuntimeInitialized = () => { t('runtime initialized'); init(); };
    
  } });
  document.addEventListener('DOMContentLoaded', () => t('DOMContentLoaded'));
}
const chromium = await launch();
for (let v = 0; v < 1 + Number(args[0] ?? 3); ++v) {
  const { page } = await openPage(chromium.browser, {});
  await page.evaluateOnNewDocument(watchTitle, 0);
  await page.evaluateOnNewDocument(hooks);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__tilora.title?.shown, { timeout: 60000 });
  if (v === 0) { await page.evaluate(() => navigator.serviceWorker.ready); await page.close(); continue; }
  const r = await page.evaluate(() => ({
    res: performance.getEntriesByType('resource').map((e) => `${e.name.split('/').pop()} ${e.initiatorType} ${Math.round(e.startTime)}-${Math.round(e.responseEnd)}`),
    nav: performance.getEntriesByType('navigation').map((e) => `nav resp ${Math.round(e.responseEnd)} dcl ${Math.round(e.domContentLoadedEventEnd)} load ${Math.round(e.loadEventEnd)} worker ${Math.round(e.workerStart)}`),
    marks: window.__marks, start: (() => { try { return FS.readFile('/marks.txt', { encoding: 'utf8' }); } catch (e) { return String(e); } })(), first: Math.round(window.__tilora.presents[0]), title: Math.round(window.__tilora.title.shown) }));
  console.log(JSON.stringify({ ...r, start: undefined }, null, 0)); console.log(r.start);
  await page.close();
}
await chromium.close(); server.close?.(); process.exit(0);

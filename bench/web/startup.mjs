// startup.mjs — navigation to the title on the canvas over the loopback: a first visit on a fresh profile, then visits served by the service worker.
// Usage: node bench/web/startup.mjs [RUNS] [--phone]   (from the repository root, after
//        scripts/build-web; default 5 runs, each a fresh browser profile with one cold visit and
//        two warm ones; --phone on the phone's screen, to its layout's title)
//
// The title is recognised inside the page, on the frame the game presents (watchTitle), and timed
// from the navigation's start (performance.timeOrigin) to the next browser frame's animation
// callbacks after the present that shows it. A warm visit opens the page again in a new tab once
// the first visit's service worker is active; the server says no-cache, so whatever comes from
// the HTTP cache is revalidated first.
import { PHONE, args, dist, launch, median, ms, openPage, phone, serve, watchTitle } from './common.mjs';

const runs = Number(args[0] ?? 5);
const server = await serve(dist);

async function visit(browser) {
  const { page, errors } = await openPage(browser, { viewport: phone ? PHONE : undefined });
  await page.evaluateOnNewDocument(watchTitle, phone ? PHONE.deviceScaleFactor : 0);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__tilora.title?.shown, { timeout: 60000 });
  const figures = await page.evaluate(() => {
    const resource = (suffix) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(suffix))?.responseEnd;
    return {
      title: window.__tilora.title.shown,
      present: window.__tilora.title.present,
      firstPresent: window.__tilora.presents[0],
      wasm: resource('.wasm'),
      data: resource('.data'),
      controlled: navigator.serviceWorker?.controller != null,
    };
  });
  return { page, errors, figures };
}

const cold = [];
const warm = [];
const line = (kind, f) =>
  `${kind.padEnd(5)} title shown ${ms(f.title)} (presented ${ms(f.present)}; first present ${ms(f.firstPresent)}; ` +
  `.wasm loaded ${ms(f.wasm)}, .data ${ms(f.data)}; service worker ${f.controlled ? 'serving' : 'not serving'})`;
for (let run = 1; run <= runs; ++run) {
  const chromium = await launch();
  try {
    const first = await visit(chromium.browser);
    cold.push(first.figures.title);
    console.log(`run ${run}: ${line('cold', first.figures)}`);
    // The worker installed by the first visit, active before the next one.
    const worker = await first.page.evaluate(() =>
      navigator.serviceWorker ? Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 10000))]) : false,
    );
    if (!worker) console.log('       no service worker became active within 10 s');
    await first.page.close();
    for (let again = 1; again <= 2; ++again) {
      const next = await visit(chromium.browser);
      warm.push(next.figures.title);
      console.log(`       ${line('warm', next.figures)}`);
      if (next.errors.length) console.log(`       console: ${next.errors.join(' | ')}`);
      await next.page.close();
    }
  } finally {
    await chromium.close();
  }
}
console.log(`cold: median ${ms(median(cold))} over ${cold.length} (${cold.map((t) => t.toFixed(0)).join(', ')} ms); goal <= 1500 ms`);
console.log(`warm: median ${ms(median(warm))} over ${warm.length} (${warm.map((t) => t.toFixed(0)).join(', ')} ms); goal <= 500 ms`);
await server.close();

import { writeFile } from 'node:fs/promises';
import { dist, launch, openPage, serve, watchTitle } from './common.mjs';
const server = await serve(dist);
const chromium = await launch();
for (let v = 0; v < 2; ++v) {
  const { page } = await openPage(chromium.browser, {});
  await page.evaluateOnNewDocument(watchTitle, 0);
  if (v === 1) await page.tracing.start({ path: '/tmp/trace.json', categories: ['devtools.timeline', 'v8.execute', 'disabled-by-default-devtools.timeline', 'blink.user_timing', 'loading', 'toplevel'] });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__tilora.title?.shown, { timeout: 60000 });
  if (v === 0) { await page.evaluate(() => navigator.serviceWorker.ready); await page.close(); continue; }
  await page.tracing.stop();
  console.log(await page.evaluate(() => JSON.stringify({ origin: performance.timeOrigin, first: window.__tilora.presents[0], title: window.__tilora.title.shown })));
}
await chromium.close(); process.exit(0);

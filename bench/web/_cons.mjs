import { dist, launch, openPage, serve, watchTitle } from './common.mjs';
const server = await serve(dist);
const chromium = await launch();
for (let v = 0; v < 2; ++v) {
  const { page } = await openPage(chromium.browser, {});
  page.on('console', (m) => console.log(v, m.type(), m.text().slice(0, 200)));
  await page.evaluateOnNewDocument(watchTitle, 0);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__tilora.title?.shown, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 4000));
  if (v === 0) { await page.evaluate(() => navigator.serviceWorker.ready); }
  console.log(await page.evaluate(() => JSON.stringify(performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.initiatorType, Math.round(e.startTime), Math.round(e.responseEnd), e.transferSize]))));
  await page.close();
}
await chromium.close(); process.exit(0);

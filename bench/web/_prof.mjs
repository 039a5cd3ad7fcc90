import { dist, launch, openPage, serve, watchTitle } from './common.mjs';
const server = await serve(dist);
const chromium = await launch();
for (let v = 0; v < 2; ++v) {
  const { page } = await openPage(chromium.browser, {});
  await page.evaluateOnNewDocument(watchTitle, 0);
  let cdp;
  if (v === 1) { cdp = await page.target().createCDPSession(); await cdp.send('Profiler.enable'); await cdp.send('Profiler.setSamplingInterval', { interval: 200 }); await cdp.send('Profiler.start'); }
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__tilora.title?.shown, { timeout: 60000 });
  if (v === 0) { await page.evaluate(() => navigator.serviceWorker.ready); await page.close(); continue; }
  const { profile } = await cdp.send('Profiler.stop');
  const self = new Map(); const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas; let total = 0;
  profile.samples.forEach((id, i) => { const n = byId.get(id); const k = `${n.callFrame.functionName || '(anon)'} ${n.callFrame.url.split('/').pop()}:${n.callFrame.lineNumber}`; self.set(k, (self.get(k) ?? 0) + dt[i] / 1000); total += dt[i] / 1000; });
  console.log('total', total.toFixed(0));
  [...self].sort((a, b) => b[1] - a[1]).slice(0, 40).forEach(([k, t]) => console.log(t.toFixed(1).padStart(8), k));
}
await chromium.close(); process.exit(0);

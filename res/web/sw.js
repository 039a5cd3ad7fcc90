// sw.js — keeps the game's files in the browser's cache, so the page opens offline after its first visit.
//
// The build writes the version and the list of files in. A new version caches its files afresh and
// drops the old version's cache once it takes over.
const CACHE = 'tilora-@VERSION@';
const FILES = ['./', ...@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The cache first, the network for anything it lacks.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)));
});

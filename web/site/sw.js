// Keeps the whole game on the device so it plays without a network: every file of the site is cached
// when this worker installs, and served from the cache first. A new build has a new version (written by
// web/tools/make_site.py), which caches anew and drops the old copy once it takes over.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'inkling-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('inkling-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))
    )
  );
});

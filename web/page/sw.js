// Keeps the game's own files so that it opens and plays offline once it has been loaded: each is
// taken from the network while there is one (so a new build arrives at once) and from this copy
// when there is none. Nothing else (the online services) is kept.
'use strict';
const CACHE = 'formrun';
const FILES = ['./', 'index.html', 'page.js', 'formrun.js', 'formrun.wasm', 'formrun.data',
               'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() =>
    self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const own = FILES.some((f) => new URL(f, self.registration.scope).pathname === url.pathname);
  if (!own) return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(url.pathname, copy));
    }
    return response;
  }).catch(() => caches.match(url.pathname).then((kept) => kept || Response.error())));
});

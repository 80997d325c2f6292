// Keeps the game playable offline: the page, the program and the index are kept at install; each pack
// file is kept as the page first fetches it (the page fetches them all while the child plays).
'use strict';
const CACHE = 'marbleglen-@VERSION@';
const SHELL = ['./', 'index.html', 'style.css', 'app.js', 'marbleglen.js', 'marbleglen.wasm', 'pack-index.json',
  'manifest.webmanifest', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('marbleglen-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const req = e.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's own address carries test settings in its query; its file is the same.
  const key = req.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : url.origin + url.pathname;
  e.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(key);
    if (hit) return hit;
    const res = await fetch(req);
    if (res.ok && res.status === 200) cache.put(key, res.clone()).catch(() => {});
    return res;
  }));
});

// The page's service worker: keeps the shell, the engine and every asset fetched, so the game starts and plays offline.
'use strict';
/* eslint-env serviceworker */
// Filled in by the build: { version, shell: [urls], assets: 'assets-HASH/' }.
const BUILD = /*ZENTARO_BUILD*/null;
const SHELL = `zentaro-shell-${BUILD.version}`;
const ASSETS = `zentaro-${BUILD.assets.replace(/\/$/, '')}`;
// A lazily fetched picture that does not arrive within this time fails, so the game never waits on a
// stalled network for longer (its own behaviour for a missing picture follows).
const ASSET_TIMEOUT_MS = 8000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(SHELL).then((c) => c.addAll(BUILD.shell)).then(() => self.skipWaiting()));
});

// Caches of earlier builds go; this one takes over open pages at once.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zentaro-') && k !== SHELL && k !== ASSETS)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function withTimeout(request, ms) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  return fetch(request, { signal: abort.signal }).finally(() => clearTimeout(timer));
}

// Hashed files never change: the cache answers, the network fills it.
async function cacheFirst(request, cacheName, timeoutMs) {
  const cache = await caches.open(cacheName);
  const hit = await cache.match(request, { ignoreSearch: true });
  if (hit) return hit;
  try {
    const response = timeoutMs ? await withTimeout(request, timeoutMs) : await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (e) {
    return new Response('', { status: 504, statusText: 'offline or too slow' });
  }
}

// The page and the promotion list: the network's newest, the cached copy when offline.
async function networkFirst(request, key) {
  const cache = await caches.open(SHELL);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(key || request, response.clone());
    return response;
  } catch (e) {
    const hit = await cache.match(key || request, { ignoreSearch: true });
    return hit || new Response('', { status: 504, statusText: 'offline' });
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const here = new URL(self.registration.scope);
  const rel = url.pathname.startsWith(here.pathname) ? url.pathname.slice(here.pathname.length) : null;
  if (rel === null) return;
  if (request.mode === 'navigate' || rel === '' || rel === 'index.html') {
    event.respondWith(networkFirst(request, './'));
  } else if (rel.startsWith(BUILD.assets)) {
    event.respondWith(cacheFirst(request, ASSETS, ASSET_TIMEOUT_MS));
  } else if (BUILD.shell.includes(rel)) {
    event.respondWith(cacheFirst(request, SHELL));
  } else if (rel === 'crosspromo.txt' || /^[^/]+\.jpg$/.test(rel)) {
    event.respondWith(networkFirst(request));
  }
});

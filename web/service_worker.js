// Keeps a copy of the site for visits without the network. The build puts
// the site's version (a hash of its files) and its file list in below, so
// every new version of the site is a new worker with a cache of its own;
// the old cache goes when the new worker takes over.

const VERSION = '@ZIRPO_SITE_VERSION@';
const FILES = [@ZIRPO_SITE_FILES@];
const CACHE = `zirpo-${VERSION}`;

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache, so that the files are the new version's.
    await cache.addAll(['./', ...FILES].map(file => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('zirpo-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The site's own files from the copy (the page with any query, ?mono
// among them, is the copy of the start page); anything else from the network.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const copy = request.mode === 'navigate'
      ? await cache.match(request, { ignoreSearch: true }) || await cache.match('./')
      : await cache.match(request);
    return copy || fetch(request);
  })());
});

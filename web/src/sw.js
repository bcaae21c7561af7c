// The page's service worker: sends every response of the page's own origin with the headers
// of cross-origin isolation (which shared memory needs), for hosts that cannot set them, and
// keeps the page's files, so that the page works offline once it has been loaded.
//
// The cache is named by the digest of the files (put in by web/build.mjs), so a release is a
// new service worker with a cache of its own: it fills its cache at install, takes over at
// once and drops the caches of older releases. Files come from the network first and from
// the cache when the network fails, so a visitor sees a new release at the next load.
/* global SIXBYTE_VERSION, SIXBYTE_FILES */
const CACHE = `sixbyte-${SIXBYTE_VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      await cache.addAll(SIXBYTE_FILES.map((file) => new Request(file, { cache: 'reload' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== CACHE && name.startsWith('sixbyte')) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

function isolated(response) {
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, {
    status: response.status,
    statusText: response.statusText,
    headers,
  });
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  // The fragment and the query do not name another file.
  const key = url.origin + url.pathname;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      try {
        const response = await fetch(request, { cache: 'no-cache' });
        if (response.ok) {
          await cache.put(key, response.clone());
        }
        return isolated(response);
      } catch (error) {
        const kept = await cache.match(key);
        if (kept) {
          return isolated(kept);
        }
        throw error;
      }
    })(),
  );
});

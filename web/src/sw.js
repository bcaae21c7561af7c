// The page's service worker: sends every response of the page's own origin with the headers
// of cross-origin isolation (which shared memory needs), for hosts that cannot set them, and
// keeps a copy of each, so that the page works offline once it has been loaded.
const CACHE = 'sixbyte';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

function isolated(response) {
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      try {
        const response = await fetch(request);
        if (response.ok) {
          await cache.put(request, response.clone());
        }
        return isolated(response);
      } catch (error) {
        const kept = await cache.match(request);
        if (kept) {
          return isolated(kept);
        }
        throw error;
      }
    })(),
  );
});

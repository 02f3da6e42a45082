// The service worker of the browser game: keeps this version of the site in a cache of its
// own, answers from it (so a second visit works offline), and drops older versions' caches
// once this one is in charge. scripts/build-web fills in the version and the file lists.
const VERSION = '@VERSION@';
const FILES = @FILES@;
// The pictures the page fetches when it first draws them: kept when fetched, and the others
// one by one once the page says it is idle ('keep-pictures').
const LAZY = new Set(@LAZY@.map((f) => new URL(f, self.location).href));
const CACHE = 'crossword-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('crossword-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (a test script); the cached page is the same one.
  const navigate = request.mode === 'navigate';
  const lazy = LAZY.has(request.url.split('?')[0]);
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(navigate ? './' : request, { ignoreSearch: navigate }).then((hit) => {
      if (hit || !lazy) return hit || fetch(request);
      return fetch(request).then((response) => {
        if (response.ok) c.put(request, response.clone());
        return response;
      });
    })));
});

// The pictures not kept yet, one at a time (the page's own requests go first); a picture that
// does not come (offline, say) is tried again at the next message.
let keeping = null;
self.addEventListener('message', (event) => {
  if (event.data !== 'keep-pictures' || keeping) return;
  keeping = caches.open(CACHE).then(async (c) => {
    for (const url of LAZY) {
      if (await c.match(url)) continue;
      try {
        const response = await fetch(url);
        if (response.ok) await c.put(url, response);
      } catch (e) {
        break;
      }
    }
  }).finally(() => { keeping = null; });
  event.waitUntil(keeping);
});

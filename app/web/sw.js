// Keeps every file of the game, so the page installed on a home screen plays offline. The list
// and the version are filled in by the build; a new version replaces the old files in one go.
const VERSION = "/*VERSION*/";
const CACHE = "moffles-" + VERSION;
const FILES = [
/*FILES*/
];

self.addEventListener("install", (event) => {
  // "no-cache" asks the server whether the browser's copy is current: a stale file is never
  // kept, and the files the page has just loaded are not downloaded twice.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith("moffles-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A page opened from the home screen may carry a query; it is still the one page.
    const hit = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
    if (hit) return hit;
    try {
      return await fetch(request);
    } catch (e) {
      if (request.mode === "navigate") {
        const page = await cache.match("./");
        if (page) return page;
      }
      throw e;
    }
  })());
});

// Keeps every file of one build of the site, so that it opens and reckons
// with no network. The build fills in its name and its files; a new build is
// a new cache, which replaces the old one whole once it holds every file.
const Build = "%BUILD%";
const Files = "%FILES%";
const CacheName = `gnomone-${Build}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CacheName)
      .then((cache) => cache.addAll(Files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("gnomone-") && name !== CacheName)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CacheName).then(async (cache) => {
      const request = event.request.mode === "navigate" ? new URL("./", self.registration.scope).href : event.request;
      return (await cache.match(request, { ignoreSearch: event.request.mode === "navigate" })) ?? fetch(event.request);
    }),
  );
});

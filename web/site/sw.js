// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Keeps every file of one build of the site, so that it opens and reckons
// with no network. The build fills in its name and its files: those named by
// their contents, which never change under their name, and the rest, which
// the server is asked about again. A new build is a new cache, filled before
// it takes over; it takes over when the page asks it to, or when no page of
// the old build is open any more.
const Build = "%BUILD%";
const NamedFiles = "%NAMED_FILES%";
const OtherFiles = "%OTHER_FILES%";
const CacheName = `gnomone-${Build}`;

// A file named by its contents that an earlier build already holds is taken
// from there, and any other such file through the browser's own cache, which
// the page has just filled on a first visit. The rest (the page, its
// manifest) keep their names from build to build, and a server that sends
// no Cache-Control leaves the browser to keep them for as long as it judges
// fit: the server is asked again for each, so that a new build never keeps
// the old page. An unchanged one costs a 304, not a download.
async function Keep(cache, file) {
  const named = NamedFiles.includes(file);
  const kept = named ? await caches.match(file) : undefined;
  const response = kept ?? await fetch(file, { cache: named ? "default" : "no-cache" });
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  await cache.put(file, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => Promise.all([...NamedFiles, ...OtherFiles]
    .map((file) => Keep(cache, file)))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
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

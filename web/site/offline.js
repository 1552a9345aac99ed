// Offline once opened: the service worker keeps every file of this build.
// When a new build is installed, the page reloads as a whole from it, so
// that no page mixes the files of two builds.
export function KeepUpToDate() {
  if (!("serviceWorker" in navigator)) return;
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (updating) location.reload();
  });
  navigator.serviceWorker.register("sw.js").catch(() => {
    // Served where a service worker is not allowed (plain http from another
    // host): the page still reckons, only not offline.
  });
}

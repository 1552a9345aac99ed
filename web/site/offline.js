// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Installable, and offline once opened: the service worker keeps every file
// of this build.
// A new build never takes away what is on the form: it takes over at once
// only while the form is empty (the page then reloads from it), and otherwise
// at the next open. Until then the open page goes on with its own build,
// whose files it already has.
export function KeepUpToDate(formIsEmpty) {
  // The manifest, which makes the page installable, is named only once the
  // module has loaded or failed to: named in the page's head, it would be
  // fetched beside the stylesheet and the script that the first paint waits
  // for.
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if (!("serviceWorker" in navigator)) return;
  // A page that a worker served is that worker's build, and any other that
  // takes it over is another build: the page reloads from it, whole. So does
  // a page that asked a new build to take over.
  let replacing = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (replacing && formIsEmpty()) location.reload();
  });
  navigator.serviceWorker.register("sw.js").then((registration) => {
    // Only a build that waits for this one's pages to go is asked in.
    const TakeOver = () => {
      if (!registration.waiting || !registration.active || !formIsEmpty()) return;
      replacing = true;
      registration.waiting.postMessage("take over");
    };
    const Watch = (worker) => worker?.addEventListener("statechange", () => {
      if (worker.state === "installed") TakeOver();
    });
    TakeOver();
    // A new build may already be installing as the page starts, and have
    // told of itself before this page listened.
    Watch(registration.installing);
    registration.addEventListener("updatefound", () => Watch(registration.installing));
  }, () => {
    // Served where a service worker is not allowed (plain http from another
    // host): the page still reckons, only not offline.
  });
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Installable, and offline once opened: a first visit downloads each file
// once, a reload with the server gone still reckons, and a new build, once
// served, takes over whole, without taking away what is on the form. All of
// it twice: served as web/serve_file.mjs serves it, and as many servers do,
// with no caching headers but the files' times, which lets a browser keep a
// file for a while on its own judgment.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readFile, rm, utimes, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { EngineName, OpenBrowser, OpenPage, Reckon, SiteFolder } from "./browser.mjs";
import { SiteFiles } from "./site_files.mjs";
import { SitePath } from "./site_server.mjs";

const run = promisify(execFile);

// An empty custom section of the given name, to put at a module's end.
const CustomSection = (name) => Buffer.from([0, name.length + 1, name.length, ...Buffer.from(name)]);

// A later build: the same inputs, but a page that says so (with a mark of
// its own) and a module with other bytes, hence another name.
async function LayOutLaterBuild(folder, mark = "") {
  const build = process.env.GNOMONE_WASM_BUILD ?? new URL("../../build/wasm", import.meta.url).pathname;
  const [module, ...files] = (await readFile(join(build, "site_inputs.txt"), "utf8")).trim().split("\n");
  const scratch = await mkdtemp(join(tmpdir(), "gnomone-later-"));
  // An empty custom section named "later" at the end of the module.
  const laterModule = join(scratch, "gnomone.wasm");
  await writeFile(laterModule, Buffer.concat([await readFile(module), CustomSection(`later${mark}`)]));
  const laterPage = join(scratch, "index.html");
  const page = (await readFile(files.find((f) => f.startsWith("index.html=")).split("=")[1], "utf8"))
    .replace("<html lang=\"it\">", `<html lang="it" data-later-build="${mark}">`);
  await writeFile(laterPage, page);
  const inputs = files.map((f) => (f.startsWith("index.html=") ? `index.html=${laterPage}` : f));
  await run(process.execPath, [new URL("../../web/assemble_site.mjs", import.meta.url).pathname, folder, laterModule, ...inputs]);
  await rm(scratch, { recursive: true, force: true });
}

const Downloads = (log) => log.filter((entry) => entry.status === 200).map((entry) => entry.path || "index.html");

// Under WebKitGTK's driver the worker's fetches do not reuse what the page
// has just downloaded, which both checks of downloads need.
const WorkerReusesDownloads = EngineName !== "webkit";
const DownloadsUnchecked = "the worker downloads again, under WebKitGTK's driver, what the page downloaded";

// Files put in place a day ago, so that a browser that judges for itself
// how long to keep what it has keeps them for hours (a tenth of their age,
// in every engine here).
const ADayAgo = new Date(Date.now() - 24 * 3600 * 1000);
async function DateBack(folder, names) {
  for (const name of names) await utimes(join(folder, name), ADayAgo, ADayAgo);
}

const Servers = {
  "as web/serve_file.mjs serves it": { dated: false, options: {} },
  "with no caching headers but Last-Modified, as nginx and Python's http.server do": {
    dated: true, options: { compress: false, lastModified: true },
  },
};

for (const [server, { dated, options }] of Object.entries(Servers)) {
  describe(`served ${server}`, () => {
    let served;
    let browser;
    let page;
    // A test may hold back a file of the site, as a slow network would.
    let holdBack = () => null;

    before(async () => {
      // A copy of the site, which the update tests replace by later builds.
      served = await mkdtemp(join(tmpdir(), "gnomone-site-"));
      await cp(SiteFolder, served, { recursive: true });
      if (dated) await DateBack(served, (await SiteFiles(served)).keys());
      browser = await OpenBrowser({ viewport: { width: 1024, height: 768 } },
        { folder: served, ...options, intercept: (path) => holdBack(path) });
      page = await OpenPage(browser.page, browser.site.url);
      await page.waitFor(() => navigator.serviceWorker.controller !== null);
    });
    after(async () => {
      await browser?.close();
      await rm(served, { recursive: true, force: true });
    });

    // A later build put in place: with the files' times, the files that did
    // not change keep theirs, as a copy of only what changed would, and
    // those that did are dated at least a second after the build before.
    // A server tells a file's time in whole seconds, so that a build put in
    // place within the second of the one before would look unchanged to a
    // browser that asks whether a file changed since.
    let releasedAt = 0;
    async function Release(mark) {
      const oldSite = await SiteFiles(served);
      await LayOutLaterBuild(served, mark);
      const newSite = await SiteFiles(served);
      const changed = [...newSite.keys()].filter((name) => !oldSite.get(name)?.equals(newSite.get(name)));
      if (dated) {
        await DateBack(served, [...newSite.keys()].filter((name) => !changed.includes(name)));
        releasedAt = Math.max(Date.now(), releasedAt + 1000);
        for (const name of changed) await utimes(join(served, name), new Date(releasedAt), new Date(releasedAt));
      }
      return { newSite, changed };
    }

    test("a first visit downloads each file once", { skip: !WorkerReusesDownloads && DownloadsUnchecked }, async () => {
      const downloads = Downloads(browser.site.log);
      const twice = downloads.filter((path, i) => downloads.indexOf(path) !== i);
      assert.deepEqual(twice, [], `downloaded more than once, of ${downloads.length} downloads`);
      assert.deepEqual([...new Set(downloads)].sort(), [...(await SiteFiles(served)).keys()].sort(),
        "every file, the worker's included");
    });

    test("the page is installable", async () => {
      // Only Chromium says whether it would offer to install a page.
      if (browser.installabilityErrors) assert.deepEqual(await browser.installabilityErrors(page), []);
      const manifest = JSON.parse(await readFile(join(served, "manifest.webmanifest"), "utf8"));
      assert.equal(manifest.display, "standalone");
      assert.equal(manifest.lang, "it");
      assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
        ["192x192 any", "512x512 any", "512x512 maskable"]);
    });

    test("a later build keeps what is on the form, runs whole at the next open, and downloads only what changed", async () => {
      assert.equal(await Reckon(page, "3", "4"), "36° 52'");
      await page.evaluate(() => { window.openedBefore = true; });
      const { newSite, changed } = await Release("");
      const mark = browser.site.log.length;

      // The browser's own check for a new worker, as it runs it on a
      // navigation or at its own times.
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        await new Promise((resolve) => {
          const check = () => (registration.waiting ? resolve() : setTimeout(check, 50));
          check();
        });
      });
      assert.deepEqual(await page.evaluate(() => [Text1.value, Text2.value, Text3.value, window.openedBefore]),
        ["3", "4", "36° 52'", true], "the form as it was, on the same page");
      assert.equal(await page.evaluate(() => document.documentElement.dataset.laterBuild ?? null), null,
        "the open page keeps its own build");
      if (WorkerReusesDownloads) {
        const downloads = Downloads(browser.site.log.slice(mark));
        assert.deepEqual(downloads.filter((path) => !changed.includes(path)), [], `only what changed: ${changed}`);
      }

      // The later build takes over once the browser has let the last page
      // of the one before go, which may come a moment after the page is
      // closed. A page of the same origin, outside the site, sees when, and
      // the site is then opened again; a takeover that does not come soon
      // after the close fails the test.
      const next = await browser.newPage();
      await page.close();
      page = next;
      await page.goto(browser.site.origin + "/");
      await page.waitFor(async (scope) => {
        const registration = await navigator.serviceWorker.getRegistration(scope);
        return registration?.waiting === null && registration.active?.state === "activated";
      }, SitePath, { timeout: 10_000 });
      await page.goto(browser.site.url);
      await page.waitFor("html[data-ready]");
      assert.equal(await page.evaluate(() => document.documentElement.dataset.laterBuild ?? null), "",
        "the page of the later build");
      const modules = await page.evaluate(() => performance.getEntriesByType("resource")
        .map((entry) => entry.name.split("/").pop()).filter((name) => name.endsWith(".wasm")));
      assert.deepEqual(modules, [[...newSite.keys()].find((name) => name.endsWith(".wasm"))], "the later build's module");
      const caches = await page.evaluate(() => caches.keys());
      assert.equal(caches.length, 1, `one build's cache: ${caches}`);
      assert.equal(await Reckon(page, "3", "4"), "36° 52'");
    });

    test("a later build takes over at once while the form is empty", async () => {
      await page.fill("#Text1", "");
      await page.fill("#Text2", "");
      assert.equal(await page.value("#Text3"), "");
      await Release("again");
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => { registration.update(); }));
      await page.waitFor("html[data-later-build=again][data-ready]");
      assert.equal(await Reckon(page, "4", "3"), "53° 08'");
    });

    test("a later build found installing as a page starts takes it over whole once installed, while its form is empty", async () => {
      // The page before holds a result, and keeps its build.
      assert.equal(await page.value("#Text3"), "53° 08'");
      const { newSite } = await Release("found");
      const module = [...newSite.keys()].find((name) => name.endsWith(".wasm"));
      let releaseModule;
      const moduleReleased = new Promise((resolve) => { releaseModule = resolve; });
      holdBack = (path) => (path === module ? moduleReleased : null);
      try {
        await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          registration.update();
          await new Promise((resolve) => {
            const check = () => (registration.installing ? resolve() : setTimeout(check, 50));
            check();
          });
        });
        const starting = await browser.newPage();
        await OpenPage(starting, browser.site.url);
        assert.equal(await starting.evaluate(() => document.documentElement.dataset.laterBuild), "again",
          "opened while the later build installs");
        releaseModule();
        await starting.waitFor("html[data-later-build=found][data-ready]");
        const modules = await starting.evaluate(() => performance.getEntriesByType("resource")
          .map((entry) => entry.name.split("/").pop()).filter((name) => name.endsWith(".wasm")));
        assert.deepEqual(modules, [module], "the later build's module alone");
        assert.deepEqual(await page.evaluate(() => [document.documentElement.dataset.laterBuild, Text3.value]),
          ["again", "53° 08'"], "the page with a result, on its own build");
        await page.close();
        page = starting;
      } finally {
        releaseModule();
        holdBack = () => null;
      }
    });

    test("with the server gone, a reload still reckons", async () => {
      await browser.site.stop();
      await page.reload();
      await page.waitFor("html[data-ready]");
      assert.equal(await Reckon(page, "4", "3"), "53° 08'");
    });
  });
}

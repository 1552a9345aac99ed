// Installable, and offline once opened: a reload with the server gone still
// reckons, and a new build, once served, takes over whole.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { OpenBrowser, OpenPage, Reckon, SiteFolder } from "./browser.mjs";

const run = promisify(execFile);
let served;
let browser;
let page;

before(async () => {
  // A copy of the site, which the update test replaces by a later build.
  served = await mkdtemp(join(tmpdir(), "gnomone-site-"));
  await cp(SiteFolder, served, { recursive: true });
  browser = await OpenBrowser({ viewport: { width: 1024, height: 768 } }, served);
  page = await OpenPage(browser.context, browser.site.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
});
after(async () => {
  await browser?.close();
  await rm(served, { recursive: true, force: true });
});

test("Chromium finds the page installable", async () => {
  const devtools = await browser.context.newCDPSession(page);
  const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const manifest = JSON.parse(await readFile(join(served, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.lang, "it");
  assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
    ["192x192 any", "512x512 any", "512x512 maskable"]);
});

// A later build: the same inputs, but a page that says so and a module with
// other bytes, hence another name.
async function LayOutLaterBuild(folder) {
  const build = process.env.GNOMONE_WASM_BUILD ?? new URL("../../build/wasm", import.meta.url).pathname;
  const [module, ...files] = (await readFile(join(build, "site_inputs.txt"), "utf8")).trim().split("\n");
  const scratch = await mkdtemp(join(tmpdir(), "gnomone-later-"));
  // An empty custom section named "later" at the end of the module.
  const laterModule = join(scratch, "gnomone.wasm");
  await writeFile(laterModule, Buffer.concat([await readFile(module), Buffer.from([0, 6, 5, ...Buffer.from("later")])]));
  const laterPage = join(scratch, "index.html");
  const page = (await readFile(files.find((f) => f.startsWith("index.html=")).split("=")[1], "utf8"))
    .replace("<html lang=\"it\">", "<html lang=\"it\" data-later-build>");
  await writeFile(laterPage, page);
  const inputs = files.map((f) => (f.startsWith("index.html=") ? `index.html=${laterPage}` : f));
  await run(process.execPath, [new URL("../../web/assemble_site.mjs", import.meta.url).pathname, folder, laterModule, ...inputs]);
  await rm(scratch, { recursive: true, force: true });
}

test("a new build takes over whole", async () => {
  const oldModule = (await readdir(served)).find((name) => name.endsWith(".wasm"));
  await LayOutLaterBuild(served);
  const newModule = (await readdir(served)).find((name) => name.endsWith(".wasm"));
  assert.notEqual(newModule, oldModule);

  // The page finds the new service worker as it is opened again, and reloads
  // itself from the new build once that has taken every file.
  await page.reload();
  await page.waitForSelector("html[data-later-build][data-ready]", { timeout: 30_000 });
  const modules = await page.evaluate(() => performance.getEntriesByType("resource")
    .map((entry) => entry.name.split("/").pop()).filter((name) => name.endsWith(".wasm")));
  assert.deepEqual(modules, [newModule]);
  const caches = await page.evaluate(() => caches.keys());
  assert.equal(caches.length, 1, `one build's cache: ${caches}`);
  assert.equal(await Reckon(page, "3", "4"), "36° 52'");
});

test("with the server gone, a reload still reckons", async () => {
  await browser.site.stop();
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  assert.equal(await Reckon(page, "4", "3"), "53° 08'");
});

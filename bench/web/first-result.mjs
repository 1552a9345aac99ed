// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Times Gnomone's web page in Debian's Chromium against a blank page served
// the same way, on first visits (a fresh profile each), interleaved, and
// prints the medians; then the bytes of a first visit, compressed, and
// Lighthouse's scores under its mobile emulation, three times. Both are
// served plainly, as the simplest static server would: no compression, no
// caching headers.
//   node bench/web/first-result.mjs SITE_FOLDER [RUNS]
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { chromium } from "playwright-core";
import { ChromiumFlags, ChromiumPath } from "../../tests/web/engines/chromium_flags.mjs";
import { GzippedSize, SiteFiles } from "../../tests/web/site_files.mjs";
import { ServeSite } from "../../tests/web/site_server.mjs";

const [site = "build/web", runs = "10"] = process.argv.slice(2);

// Notes when the first result is on show, in milliseconds from the
// navigation's start, looking at each frame.
const WatchForResult = () => {
  const look = () => {
    if (document.getElementById("Text3")?.value === "36° 52'") window.firstResult = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

// As a person meets the page: 3 and 4 typed and the button pressed as soon
// as the form is drawn with the caret in its first box, whether or not the
// reckoning has arrived yet.
async function FirstVisit(url, measure, typeAtFirstPaint = false) {
  const profile = await mkdtemp(join(tmpdir(), "gnomone-bench-"));
  const context = await chromium.launchPersistentContext(profile, { executablePath: ChromiumPath, headless: true, args: ChromiumFlags });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await page.addInitScript(WatchForResult);
    await page.goto(url, { waitUntil: typeAtFirstPaint ? "commit" : "load" });
    if (typeAtFirstPaint) {
      await page.waitForFunction(() => document.activeElement?.id === "Text1", null, { polling: "raf" });
      await page.keyboard.type("3");
      await page.keyboard.press("Tab");
      await page.keyboard.type("4");
      await page.keyboard.press("Alt+C");
    }
    return await page.waitForFunction(measure).then((handle) => handle.jsonValue());
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const blankFolder = await mkdtemp(join(tmpdir(), "gnomone-blank-"));
await writeFile(join(blankFolder, "index.html"), "<!DOCTYPE html><html lang=\"en\"><title>Blank</title></html>\n");
const gnomone = await ServeSite(site, { compress: false });
const blank = await ServeSite(blankFolder, { compress: false });
const times = { result: [], blank: [] };
for (let run = 0; run < Number(runs); ++run) {
  times.result.push(await FirstVisit(gnomone.url, () => window.firstResult, true));
  times.blank.push(await FirstVisit(blank.url,
    () => performance.getEntriesByType("navigation")[0]?.loadEventEnd || undefined));
}
const result = median(times.result);
const blankLoad = median(times.blank);
console.log(`first result ${result.toFixed(1)} ms, blank page loaded ${blankLoad.toFixed(1)} ms, ratio ${(result / blankLoad).toFixed(2)} (medians of ${runs})`);

let raw = 0;
let compressed = 0;
for (const [file, content] of await SiteFiles(site)) {
  const gzipped = GzippedSize(content);
  raw += content.length;
  compressed += gzipped;
  if (file.endsWith(".wasm")) console.log(`${file}: ${content.length} bytes, ${gzipped} gzipped`);
}
console.log(`every file of the site: ${raw} bytes, ${compressed} gzipped (${(compressed / 1024).toFixed(1)} KiB)`);

const lighthouse = new URL("node_modules/.bin/lighthouse", import.meta.url).pathname;
const report = join(blankFolder, "lighthouse.json");
for (let run = 1; run <= 3; ++run) {
  await promisify(execFile)(lighthouse, [gnomone.url, "--quiet", "--output=json", `--output-path=${report}`,
    "--only-categories=performance,accessibility,best-practices", `--chrome-flags=--headless=new ${ChromiumFlags.join(" ")}`],
  { env: { ...process.env, CHROME_PATH: ChromiumPath } });
  const { categories, audits } = JSON.parse(await readFile(report, "utf8"));
  const paint = (id) => `${audits[id].id} ${Math.round(audits[id].numericValue)} ms`;
  console.log(`Lighthouse run ${run}, mobile: ` +
    Object.values(categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`).join(", ") +
    `; ${paint("first-contentful-paint")}, ${paint("largest-contentful-paint")}, ` +
    `layout shift ${audits["cumulative-layout-shift"].numericValue}`);
  for (const audit of Object.values(audits)) {
    if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative") console.log(`  ${audit.id}: ${audit.score}`);
  }
}
await gnomone.stop();
await blank.stop();
await rm(blankFolder, { recursive: true, force: true });

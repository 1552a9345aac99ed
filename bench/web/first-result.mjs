// Times Gnomone's web page in Debian's Chromium against a blank page served
// the same way, on first visits (a fresh profile each), interleaved, and
// prints the medians; then the bytes of a first visit, compressed, and
// Lighthouse's scores under its mobile emulation.
//   node bench/web/first-result.mjs SITE_FOLDER [RUNS]
import { execFile } from "node:child_process";
import { mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { promisify } from "node:util";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { ChromiumFlags, ChromiumPath } from "../../tests/web/chromium.mjs";
import { ServeSite } from "../../tests/web/site_server.mjs";

const [site = "build/web", runs = "10"] = process.argv.slice(2);

// Presses the button as soon as the page says it is ready, and notes when
// the first result is on show, in milliseconds from the navigation's start.
const PressWhenReady = () => {
  new MutationObserver((_, observer) => {
    if (!document.documentElement.hasAttribute("data-ready")) return;
    observer.disconnect();
    document.getElementById("Text1").value = "3";
    document.getElementById("Text2").value = "4";
    document.getElementById("Command1").click();
    if (document.getElementById("Text3").value === "36° 52'") window.firstResult = performance.now();
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
};

async function FirstVisit(url, measure) {
  const profile = await mkdtemp(join(tmpdir(), "gnomone-bench-"));
  const context = await chromium.launchPersistentContext(profile, { executablePath: ChromiumPath, headless: true, args: ChromiumFlags });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await page.addInitScript(PressWhenReady);
    await page.goto(url, { waitUntil: "load" });
    return await page.waitForFunction(measure).then((handle) => handle.jsonValue());
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const blankFolder = await mkdtemp(join(tmpdir(), "gnomone-blank-"));
await writeFile(join(blankFolder, "index.html"), "<!DOCTYPE html><html lang=\"en\"><title>Blank</title></html>\n");
const gnomone = await ServeSite(site);
const blank = await ServeSite(blankFolder);
const times = { result: [], blank: [] };
for (let run = 0; run < Number(runs); ++run) {
  times.result.push(await FirstVisit(gnomone.url, () => window.firstResult));
  times.blank.push(await FirstVisit(blank.url,
    () => performance.getEntriesByType("navigation")[0]?.loadEventEnd || undefined));
}
const result = median(times.result);
const blankLoad = median(times.blank);
console.log(`first result ${result.toFixed(1)} ms, blank page loaded ${blankLoad.toFixed(1)} ms, ratio ${(result / blankLoad).toFixed(2)} (medians of ${runs})`);

async function Files(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => join(entry.parentPath ?? entry.path, entry.name));
}
let raw = 0;
let compressed = 0;
for (const file of await Files(site)) {
  const content = await readFile(file);
  const gzipped = gzipSync(content, { level: 9 }).length;
  raw += content.length;
  compressed += gzipped;
  if (file.endsWith(".wasm")) console.log(`${relative(site, file)}: ${content.length} bytes, ${gzipped} gzipped`);
}
console.log(`every file of the site: ${raw} bytes, ${compressed} gzipped (${(compressed / 1024).toFixed(1)} KiB)`);

const lighthouse = new URL("node_modules/.bin/lighthouse", import.meta.url).pathname;
const report = join(blankFolder, "lighthouse.json");
await promisify(execFile)(lighthouse, [gnomone.url, "--quiet", "--output=json", `--output-path=${report}`,
  "--only-categories=performance,accessibility,best-practices", `--chrome-flags=--headless=new ${ChromiumFlags.join(" ")}`],
  { env: { ...process.env, CHROME_PATH: ChromiumPath } });
const { categories, audits } = JSON.parse(await readFile(report, "utf8"));
console.log("Lighthouse, mobile: " + Object.values(categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`).join(", "));
for (const audit of Object.values(audits)) {
  if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative") console.log(`  ${audit.id}: ${audit.score}`);
}
await gnomone.stop();
await blank.stop();
await rm(blankFolder, { recursive: true, force: true });

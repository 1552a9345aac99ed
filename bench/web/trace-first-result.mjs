// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Records a Chromium performance trace of one first visit, typed into as
// bench/web/first-result.mjs types into it, and prints where the time to the
// first result goes: each request of the page, the scripts, the module's
// compiling and starting, the first paint, the keys, the frame that shows
// the result, and the gaps where the page's thread does nothing. Times are
// milliseconds from the start of the navigation. The whole trace is written
// to TRACE_FILE, for Chromium's DevTools.
//   node bench/web/trace-first-result.mjs SITE_FOLDER [TRACE_FILE]
import { writeFile } from "node:fs/promises";
import { chromium } from "playwright-core";
import { ChromiumFlags, ChromiumPath } from "../../tests/web/engines/chromium_flags.mjs";
import { ServeSite } from "../../tests/web/site_server.mjs";

const [site = "build/web", traceFile = "build/first-result-trace.json"] = process.argv.slice(2);

const Categories = [
  "devtools.timeline", "disabled-by-default-devtools.timeline", "loading", "blink.user_timing",
  "v8", "v8.wasm", "disabled-by-default-v8.wasm.detailed", "toplevel", "navigation", "blink.resource",
  "ServiceWorker",
];

const server = await ServeSite(site, { compress: false });
const browser = await chromium.launch({ executablePath: ChromiumPath, headless: true, args: ChromiumFlags });
const page = await browser.newPage();
await page.addInitScript(() => {
  const look = () => {
    if (document.getElementById("Text3")?.value === "36° 52'") performance.mark("first result");
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
});
await browser.startTracing(page, { categories: Categories });
await page.goto(server.url, { waitUntil: "commit" });
await page.waitForFunction(() => document.activeElement?.id === "Text1", null, { polling: "raf" });
await page.keyboard.type("3");
await page.keyboard.press("Tab");
await page.keyboard.type("4");
await page.keyboard.press("Alt+C");
await page.waitForFunction(() => performance.getEntriesByName("first result").length > 0);
// The service worker's registration and installing, after the result.
await page.waitForTimeout(1000);
const trace = await browser.stopTracing();
await browser.close();
await server.stop();
await writeFile(traceFile, trace);

const events = JSON.parse(trace).traceEvents;
const start = events.find((e) => e.name === "navigationStart" && e.args?.data?.isLoadingMainFrame && e.args.data.documentLoaderURL?.startsWith(server.url));
const renderer = start.pid;
const main = start.tid;
const at = (e) => (e.ts - start.ts) / 1000;
const short = (url) => (url ?? "").replace(server.url, "").replace(/-[0-9a-f]{16}\./, ".") || "index.html";
const rows = [];
const row = (time, what) => rows.push([time, what]);

const requests = new Map();
for (const e of events) {
  const data = e.args?.data;
  if (e.name === "ResourceSendRequest" && data.url.startsWith(server.url)) requests.set(data.requestId, { url: data.url, sent: at(e), priority: data.priority });
  const request = requests.get(data?.requestId);
  if (!request) continue;
  if (e.name === "ResourceReceiveResponse") request.response = at(e);
  if (e.name === "ResourceFinish") {
    request.finished = (data.finishTime * 1e6 - start.ts) / 1000;
    request.bytes = data.encodedDataLength;
  }
}
for (const { url, sent, response, finished, bytes, priority } of requests.values()) {
  row(sent, `request ${short(url)} (${priority}, ${bytes} bytes): response at ${response?.toFixed(1)}, finished at ${finished?.toFixed(1)}`);
}

const Slices = new Set(["ParseHTML", "EvaluateScript", "v8.compileModule", "v8.evaluateModule", "FunctionCall",
  "TimerFire", "FireAnimationFrame", "EventDispatch", "Layout", "UpdateLayoutTree", "Paint",
  "v8.wasm.streamFromResponseCallback", "v8.wasm.compiledModule", "v8.wasm.cachedModule",
  "wasm.SyncCompile", "wasm.AsyncCompile", "wasm.StartStreamingCompilation", "wasm.FinishedStreaming",
  "wasm.FinishAsyncCompile", "wasm.SyncInstantiate", "wasm.AsyncInstantiate",
  "v8.wasm.compileLazy", "V8.WasmModuleInstantiate", "V8.GC_SCAVENGER", "MinorGC", "MajorGC",
  "ResolveModuleEntryPoint"]);
const Marks = new Set(["firstPaint", "firstContentfulPaint", "largestContentfulPaint::Candidate", "markDOMContent",
  "markLoad", "first result", "domInteractive"]);
let busyUntil = 0;
const gaps = [];
const mainSlices = events.filter((e) => e.pid === renderer && e.tid === main && e.ph === "X" && e.ts >= start.ts)
  .sort((a, b) => a.ts - b.ts);
for (const e of mainSlices) {
  if (e.name === "RunTask" || e.name === "ThreadControllerImpl::RunTask") {
    if (at(e) - busyUntil > 5 && busyUntil > 0) gaps.push([busyUntil, at(e)]);
    busyUntil = Math.max(busyUntil, at(e) + e.dur / 1000);
  }
}
for (const e of events) {
  if (e.ts < start.ts) continue;
  const data = e.args?.data ?? {};
  if (e.ph === "X" && Slices.has(e.name) && e.pid === renderer) {
    const detail = data.url ? ` ${short(data.url)}` : data.type ? ` ${data.type}` : data.functionName ? ` ${data.functionName}` : "";
    const thread = e.tid === main ? "" : " (another thread)";
    row(at(e), `${e.name}${detail}${thread}: ${(e.dur / 1000).toFixed(1)} ms`);
  } else if (Marks.has(e.name) && (e.pid === renderer || e.name === "first result")) {
    row(at(e), e.name === "largestContentfulPaint::Candidate" ? `${e.name} ${data.type} size ${data.size}` : e.name);
  } else if (e.cat?.includes("v8.wasm") && e.pid === renderer && e.ph !== "X") {
    row(at(e), `${e.name}${e.ph === "B" ? " begins" : e.ph === "E" ? " ends" : ""}`);
  }
}
// Each function of the module is compiled when first called.
const lazy = events.filter((e) => e.name === "wasm.CompileLazy" && e.pid === renderer);
if (lazy.length > 0) {
  row(at(lazy[0]), `${lazy.length} functions of the module compiled at their first call, the last ending at ` +
    `${Math.max(...lazy.map((e) => at(e) + e.dur / 1000)).toFixed(1)}, ${lazy.reduce((sum, e) => sum + e.dur / 1000, 0).toFixed(1)} ms in all`);
}
for (const [from, to] of gaps) {
  if (from < rows.find(([, what]) => what === "first result")?.[0] + 50) row(from, `the page's thread idle until ${to.toFixed(1)}`);
}
rows.sort((a, b) => a[0] - b[0]);
for (const [time, what] of rows) console.log(`${time.toFixed(1).padStart(8)}  ${what}`);

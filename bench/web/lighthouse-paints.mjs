// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Runs Lighthouse 12.2.3 once on the site, served plainly as
// bench/web/first-result.mjs serves it, and prints how it comes to its first
// and largest contentful paints: the largest paint's element and phases,
// the paints as Chromium observed them, unthrottled, and each request and
// task of the simulated loads that give the two paints, with its simulated
// start and end. What the largest paint's simulation holds beyond the first
// paint's is marked with a +.
//   node bench/web/lighthouse-paints.mjs SITE_FOLDER
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { loadArtifacts } from "lighthouse/core/lib/asset-saver.js";
import { LanternFirstContentfulPaint } from "lighthouse/core/computed/metrics/lantern-first-contentful-paint.js";
import { LanternLargestContentfulPaint } from "lighthouse/core/computed/metrics/lantern-largest-contentful-paint.js";
import { ChromiumFlags, ChromiumPath } from "../../tests/web/engines/chromium_flags.mjs";
import { ServeSite } from "../../tests/web/site_server.mjs";

const [site = "build/web"] = process.argv.slice(2);
const folder = await mkdtemp(join(tmpdir(), "gnomone-lighthouse-"));
const server = await ServeSite(site, { compress: false });
const lighthouse = new URL("node_modules/.bin/lighthouse", import.meta.url).pathname;
const report = join(folder, "report.json");
await promisify(execFile)(lighthouse, [server.url, "--quiet", "--output=json", `--output-path=${report}`,
  `-GA=${join(folder, "artifacts")}`, "--only-categories=performance,accessibility,best-practices",
  `--chrome-flags=--headless=new ${ChromiumFlags.join(" ")}`],
{ env: { ...process.env, CHROME_PATH: ChromiumPath } });
await server.stop();

const { audits } = JSON.parse(await readFile(report, "utf8"));
const observed = audits.metrics.details.items[0];
console.log(`observed, unthrottled: first paint ${observed.observedFirstContentfulPaint} ms, ` +
  `largest ${observed.observedLargestContentfulPaint} ms, load ${observed.observedLoad} ms`);
console.log(`simulated: first paint ${Math.round(audits["first-contentful-paint"].numericValue)} ms, ` +
  `largest ${Math.round(audits["largest-contentful-paint"].numericValue)} ms`);
const element = audits["largest-contentful-paint-element"];
if (element.errorMessage) console.log(`largest paint's element: not told (${element.errorMessage})`);
for (const item of element.details?.items ?? []) {
  for (const row of item.items) {
    console.log(row.node ? `largest paint's element: ${row.node.snippet} (${row.node.nodeLabel})` :
      `  ${row.phase ?? ""} ${Math.round(row.timing ?? 0)} ms ${row.percent ?? ""}`);
  }
}

const artifacts = loadArtifacts(join(folder, "artifacts"));
const navigation = artifacts.Trace.traceEvents.find((e) => e.name === "navigationStart" && e.args?.data?.isLoadingMainFrame &&
  e.args.data.documentLoaderURL?.startsWith(server.url));
for (const e of artifacts.Trace.traceEvents.filter((e) => e.name === "largestContentfulPaint::Candidate" && e.pid === navigation.pid)) {
  console.log(`largest paint's candidate, observed: ${e.args.data.type} of ${e.args.data.size} square pixels at ${((e.ts - navigation.ts) / 1000).toFixed(1)} ms`);
}
const data = {
  trace: artifacts.Trace, devtoolsLog: artifacts.DevtoolsLog, gatherContext: artifacts.GatherContext,
  settings: artifacts.settings, URL: artifacts.URL, simulator: null, SourceMaps: artifacts.SourceMaps ?? [],
};
const context = { computedCache: new Map() };
const first = await LanternFirstContentfulPaint.request(data, context);
const largest = await LanternLargestContentfulPaint.request(data, context);
const Describe = (node) => (node.type === "network" ?
  `request ${node.request.url.replace(server.url, "").replace(/-[0-9a-f]{16}\./, ".") || "index.html"} ` +
    `(${node.request.resourceType}, ${node.request.priority}, ${node.request.transferSize} bytes)` :
  `task of ${(node.event.dur / 1000).toFixed(1)} ms observed: ` +
    [...new Set(node.childEvents.map((e) => e.name))].filter((name) => !/^(RunTask|ThreadControllerImpl)/.test(name)).slice(0, 6).join(", "));
for (const [name, result] of [["first paint", first], ["largest paint", largest]]) {
  for (const estimate of ["optimistic", "pessimistic"]) {
    const { timeInMs, nodeTimings } = result[`${estimate}Estimate`];
    console.log(`${name}, ${estimate}: ${Math.round(timeInMs)} ms`);
    const firstNodes = new Set([...first[`${estimate}Estimate`].nodeTimings.keys()].map((node) => node.id));
    for (const [node, { startTime, endTime }] of [...nodeTimings].sort((a, b) => a[1].startTime - b[1].startTime)) {
      const extra = name === "largest paint" && !firstNodes.has(node.id) ? "+" : " ";
      console.log(`  ${extra} ${startTime.toFixed(0).padStart(5)} to ${endTime.toFixed(0).padStart(5)} ms  ${Describe(node)}`);
    }
  }
}
await rm(folder, { recursive: true, force: true });

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// What a first visit downloads: every file of the site, each gzipped at level
// 9 as a server would send it (and as scripts/bench-web counts it), adds up to
// at most 110 KiB. The WebAssembly module is most of it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { GzippedSize, SiteFiles } from "./site_files.mjs";

const SiteFolder = process.env.GNOMONE_SITE ?? new URL("../../build/web", import.meta.url).pathname;
const MostBytes = 110 * 1024;

test("every file of the site, gzipped, adds up to at most 110 KiB", async (t) => {
  let sum = 0;
  for (const content of (await SiteFiles(SiteFolder)).values()) sum += GzippedSize(content);
  t.diagnostic(`every file of the site: ${sum} bytes gzipped, of at most ${MostBytes}`);
  assert.ok(sum > 0, `no site in ${SiteFolder}`);
  assert.ok(sum <= MostBytes, `${sum} bytes gzipped, over ${MostBytes}`);
});

// What a first visit downloads: every file of the site, each gzipped at level
// 9 as a server would send it (and as scripts/bench-web counts it), adds up to
// at most 110 KiB. The WebAssembly module is most of it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

const SiteFolder = process.env.GNOMONE_SITE ?? new URL("../../build/web", import.meta.url).pathname;
const MostBytes = 110 * 1024;

test("every file of the site, gzipped, adds up to at most 110 KiB", async (t) => {
  const entries = await readdir(SiteFolder, { recursive: true, withFileTypes: true });
  let sum = 0;
  for (const entry of entries.filter((e) => e.isFile())) {
    const content = await readFile(join(entry.parentPath ?? entry.path, entry.name));
    sum += gzipSync(content, { level: 9 }).length;
  }
  t.diagnostic(`every file of the site: ${sum} bytes gzipped, of at most ${MostBytes}`);
  assert.ok(sum > 0, `no site in ${SiteFolder}`);
  assert.ok(sum <= MostBytes, `${sum} bytes gzipped, over ${MostBytes}`);
});

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// scripts/run --web serves the site with web/serve.mjs, run from the clone's
// own folder: the command must serve it wherever the clone is, a space and a
// symlink in its path included.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { once } from "node:events";
import { cp, mkdtemp, rm, symlink } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { SiteFolder } from "./browser.mjs";

const WebFolder = fileURLToPath(new URL("../../web", import.meta.url));

async function FreePort() {
  const probe = createServer().listen(0, "127.0.0.1");
  await once(probe, "listening");
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// The page, once the server answers; a refused connection means that it
// does not listen yet, and a server that ends has failed.
async function PageFrom(server, url) {
  for (;;) {
    if (server.exitCode !== null || server.signalCode !== null) throw new Error(`the server ended, with ${server.exitCode ?? server.signalCode}`);
    try {
      return await fetch(url);
    } catch (error) {
      if (error.cause?.code !== "ECONNREFUSED") throw error;
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

test("the run command serves the page from a folder whose path has a space and a symlink", { timeout: 60_000 }, async () => {
  // A clone's web folder in "My projects", reached through a symlink.
  const scratch = await mkdtemp(join(tmpdir(), "gnomone-serve-"));
  const clone = join(scratch, "My projects", "gnomone");
  await cp(WebFolder, join(clone, "web"), { recursive: true });
  const linked = join(scratch, "gnomone");
  await symlink(clone, linked);
  const port = await FreePort();
  // As scripts/run starts it, from the clone's folder.
  const server = spawn(process.execPath, ["web/serve.mjs", SiteFolder, String(port)], { cwd: linked, stdio: "ignore" });
  const ended = once(server, "exit");
  try {
    const response = await PageFrom(server, `http://127.0.0.1:${port}/`);
    assert.equal(response.status, 200);
    assert.match(await response.text(), /<main id="Form1">/);
  } finally {
    server.kill();
    await ended;
    await rm(scratch, { recursive: true, force: true });
  }
});

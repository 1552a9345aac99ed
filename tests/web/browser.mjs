// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A browser of the engine that GNOMONE_ENGINE names (chromium, the default,
// firefox or webkit), with the page served on the loopback; each test gets a
// fresh profile and its own server. Every engine's page offers the same
// calls (engines/page.mjs).
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ServeSite } from "./site_server.mjs";

export const SiteFolder = process.env.GNOMONE_SITE ?? new URL("../../build/web", import.meta.url).pathname;
export const EngineName = process.env.GNOMONE_ENGINE ?? "chromium";
const Engine = await import(`./engines/${EngineName}.mjs`);

// A browser at the viewport given, a phone's with touch if phone is set,
// with the site served from folder with the server's options
// (site_server.mjs); close() ends both. Where the engine tells of them, the
// requests to other hosts and the errors on the console are gathered in
// foreign and problems; where it does not, they are null.
export async function OpenBrowser({ viewport = { width: 1366, height: 768 }, phone = false } = {},
  { folder = SiteFolder, ...serverOptions } = {}) {
  const site = await ServeSite(folder, serverOptions);
  const profile = await mkdtemp(join(tmpdir(), `gnomone-${EngineName}-`));
  const foreign = [];
  const problems = [];
  // The server, left listening, would keep the test's process alive.
  const stop = async () => {
    await site.stop().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  };
  let browser;
  try {
    browser = await Engine.Launch({
      profile,
      viewport,
      phone,
      // A data: address (the page's inline icons) asks no host.
      onRequest: (url) => url.startsWith(`${site.origin}/`) || url.startsWith("data:") || foreign.push(url),
      onProblem: (text) => problems.push(text),
    });
  } catch (error) {
    await stop();
    throw error;
  }
  const close = async () => {
    await browser.close();
    await stop();
  };
  const observed = Engine.ReportsRequestsAndConsole;
  return { ...browser, site, foreign: observed ? foreign : null, problems: observed ? problems : null, close };
}

// Types the two lengths into the page's boxes, presses the button and gives
// the result.
export async function Reckon(page, height, shadow) {
  await page.fill("#Text1", height);
  await page.fill("#Text2", shadow);
  await page.click("#Command1");
  return page.value("#Text3");
}

// The browser's page at url, once its reckoning has loaded.
export async function OpenPage(page, url) {
  await page.goto(url);
  await page.waitFor("html[data-ready]");
  return page;
}

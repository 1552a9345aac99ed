// Debian's Chromium, headless, driven by Playwright, with the page served on
// the loopback; each test gets a fresh profile and its own server.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { ServeSite } from "./site_server.mjs";

export const SiteFolder = process.env.GNOMONE_SITE ?? new URL("../../build/web", import.meta.url).pathname;

// Chromium would otherwise reach for Google's services at every start, which
// this network refuses.
const Quiet = [
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-quic",
  "--no-first-run",
  "--disable-gpu",
];

// A browser with a profile of its own (service workers and their caches live
// there), and the site served from folder; close() ends both.
export async function OpenBrowser(contextOptions = {}, folder = SiteFolder) {
  const site = await ServeSite(folder);
  const profile = await mkdtemp(join(tmpdir(), "gnomone-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: process.getuid?.() === 0 ? [...Quiet, "--no-sandbox"] : Quiet,
    ...contextOptions,
  });
  const foreign = [];
  context.on("request", (request) => {
    if (!request.url().startsWith(site.origin)) foreign.push(request.url());
  });
  const problems = [];
  const watch = (page) => {
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(message.text());
    });
    page.on("pageerror", (error) => problems.push(error.message));
  };
  context.pages().forEach(watch);
  context.on("page", watch);
  const close = async () => {
    await context.close();
    await site.stop().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  };
  return { context, site, foreign, problems, close };
}

// A page of the site, once its reckoning has loaded.
export async function OpenPage(context, url) {
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

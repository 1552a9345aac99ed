// Debian's Chromium, headless, driven by Playwright, with the page served on
// the loopback; each test gets a fresh profile and its own server.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { ChromiumFlags, ChromiumPath } from "./chromium.mjs";
import { ServeSite } from "./site_server.mjs";

export const SiteFolder = process.env.GNOMONE_SITE ?? new URL("../../build/web", import.meta.url).pathname;

// A browser with a profile of its own (service workers and their caches live
// there), and the site served from folder, with the server's options
// (site_server.mjs); close() ends both.
export async function OpenBrowser(contextOptions = {}, { folder = SiteFolder, ...serverOptions } = {}) {
  const site = await ServeSite(folder, serverOptions);
  const profile = await mkdtemp(join(tmpdir(), "gnomone-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: ChromiumPath,
    headless: true,
    args: ChromiumFlags,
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

// Types the two lengths into the page's boxes, presses the button and gives
// the result.
export async function Reckon(page, height, shadow) {
  await page.fill("#Text1", height);
  await page.fill("#Text2", shadow);
  await page.click("#Command1");
  return page.inputValue("#Text3");
}

// A page of the site, once its reckoning has loaded.
export async function OpenPage(context, url) {
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

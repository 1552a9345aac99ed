// Debian's Chromium, headless, driven by Playwright over the DevTools
// protocol.
import { chromium } from "playwright-core";
import { ChromiumFlags, ChromiumPath } from "./chromium_flags.mjs";
import { Page } from "./page.mjs";

class ChromiumPage extends Page {
  constructor(page) {
    super();
    this.page = page;
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: "domcontentloaded" });
  }

  async reload() {
    await this.page.reload({ waitUntil: "domcontentloaded" });
  }

  click(selector) {
    return this.page.click(selector);
  }

  tap(selector) {
    return this.page.tap(selector);
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  press(chord) {
    return this.page.keyboard.press(chord);
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  setViewport(size) {
    return this.page.setViewportSize(size);
  }

  screenshot(path) {
    return this.page.screenshot({ path });
  }

  writeClipboard(text) {
    return this.evaluate((t) => navigator.clipboard.writeText(t), text);
  }

  readClipboard() {
    return this.evaluate(() => navigator.clipboard.readText());
  }

  close() {
    return this.page.close();
  }
}

// A browser with the profile folder given, at the viewport given; a phone
// has touch and two device pixels to the CSS pixel.
// Playwright tells of every request and every error on the console.
export const ReportsRequestsAndConsole = true;

export async function Launch({ profile, viewport, phone, onRequest, onProblem }) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: ChromiumPath,
    headless: true,
    args: ChromiumFlags,
    viewport,
    permissions: ["clipboard-read", "clipboard-write"],
    ...(phone ? { isMobile: true, hasTouch: true, deviceScaleFactor: 2 } : {}),
  });
  context.on("request", (request) => onRequest(request.url()));
  const watch = (page) => {
    page.on("console", (message) => {
      if (message.type() === "error") onProblem(message.text());
    });
    page.on("pageerror", (error) => onProblem(error.message));
  };
  context.pages().forEach(watch);
  context.on("page", watch);
  return {
    page: new ChromiumPage(context.pages()[0]),
    newPage: async () => new ChromiumPage(await context.newPage()),
    // The errors that stop Chromium from offering to install the page.
    installabilityErrors: async (page) => {
      const devtools = await context.newCDPSession(page.page);
      return (await devtools.send("Page.getInstallabilityErrors")).installabilityErrors;
    },
    close: () => context.close(),
  };
}

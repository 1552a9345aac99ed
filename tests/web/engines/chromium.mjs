// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Debian's Chromium, headless, driven by Playwright over the DevTools
// protocol.
import { chromium } from "playwright-core";
import { ChromiumFlags, ChromiumPath } from "./chromium_flags.mjs";
import { WrappedPage } from "./wrapped_page.mjs";

class ChromiumPage extends WrappedPage {
  press(chord) {
    return this.page.keyboard.press(chord);
  }

  setViewport(size) {
    return this.page.setViewportSize(size);
  }

  // Chromium takes an input method's text from its driver.
  commitText(text) {
    return this.page.keyboard.insertText(text);
  }

  async compose(steps) {
    const devtools = await this.page.context().newCDPSession(this.page);
    for (const text of steps) {
      await devtools.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
    }
    await devtools.send("Input.insertText", { text: steps.at(-1) });
    await devtools.detach();
  }
}

// Playwright tells of every request and every error on the console.
export const ReportsRequestsAndConsole = true;

// A browser with the profile folder given, at the viewport given; a phone
// has touch and two device pixels to the CSS pixel.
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

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Debian's Firefox ESR, headless, driven by Puppeteer over WebDriver BiDi.
import puppeteer from "puppeteer-core";
import { SplitChord } from "./chords.mjs";
import { WrappedPage } from "./wrapped_page.mjs";

export const FirefoxPath = process.env.FIREFOX ?? "/usr/bin/firefox-esr";

// Puppeteer 24, the last that runs on Node 18 (Debian 12's), names the
// space bar by the character that it types.
const PuppeteerKeys = { Space: " " };

class FirefoxPage extends WrappedPage {
  async press(chord) {
    const { modifiers, key } = SplitChord(chord);
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(PuppeteerKeys[key] ?? key);
    for (const modifier of modifiers.reverse()) await this.page.keyboard.up(modifier);
  }

  setViewport({ width, height }) {
    return this.page.setViewport({ ...this.page.viewport(), width, height });
  }
}

// BiDi tells of the page's requests and its errors on the console.
export const ReportsRequestsAndConsole = true;

export async function Launch({ profile, viewport, phone, onRequest, onProblem }) {
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: FirefoxPath,
    headless: true,
    userDataDir: profile,
    defaultViewport: null,
    extraPrefsFirefox: {
      // Reading the clipboard asks the user first, unless told not to.
      "dom.events.testing.asyncClipboard": true,
    },
  });
  const Open = async (page) => {
    page.on("request", (request) => onRequest(request.url()));
    page.on("console", (message) => {
      if (message.type() === "error") onProblem(message.text());
    });
    page.on("pageerror", (error) => onProblem(error.message));
    await page.setViewport({ ...viewport, ...(phone ? { hasTouch: true, deviceScaleFactor: 2 } : {}) });
    return new FirefoxPage(page);
  };
  // The tab that Firefox opens with never has the focus, so keys on a
  // focused button would not press it there: the tests get a tab of their own.
  const [first] = await browser.pages();
  const page = await Open(await browser.newPage());
  await first.close();
  return {
    page,
    newPage: async () => Open(await browser.newPage()),
    close: () => browser.close(),
  };
}

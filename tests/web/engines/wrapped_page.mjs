// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A page of Playwright or Puppeteer, whose calls are alike; each engine's
// page adds the keys and the viewport, where the two differ.
import { Page } from "./page.mjs";

export class WrappedPage extends Page {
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

  // A click at a point of the viewport, in CSS pixels.
  clickAt(x, y) {
    return this.page.mouse.click(x, y);
  }

  tap(selector) {
    return this.page.tap(selector);
  }

  // A touch at a point of the viewport, in CSS pixels.
  tapAt(x, y) {
    return this.page.touchscreen.tap(x, y);
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  screenshot(path) {
    return this.page.screenshot({ path });
  }

  // Chromium is granted the clipboard; Puppeteer runs these in Firefox as if
  // the user had just acted, as the clipboard asks.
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

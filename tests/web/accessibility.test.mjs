// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// axe-core finds no violation of WCAG 2.2 at levels A and AA on the page: as
// it opens, with a result, and with the comma warning on show, on a desktop
// and on a phone.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFile } from "node:fs/promises";
import { OpenBrowser, OpenPage, Reckon } from "./browser.mjs";

const axeSource = await readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const Levels = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"];

const browsers = [];
after(() => Promise.all(browsers.map((browser) => browser.close())));

// The site's policy lets only its own files run, so axe is served as one.
async function Open(options) {
  const browser = await OpenBrowser(options,
    { intercept: (path) => (path === "axe.js" ? { status: 200, type: "text/javascript", body: axeSource } : null) });
  browsers.push(browser);
  const page = await OpenPage(browser.page, browser.site.url);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const script = Object.assign(document.createElement("script"), { src: "axe.js", onload: () => resolve(), onerror: () => reject(new Error("axe.js")) });
    document.head.append(script);
  }));
  return page;
}

async function Violations(page) {
  return page.evaluate(async (tags) => {
    const results = await axe.run(document, { runOnly: { type: "tag", values: tags } });
    return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, Levels);
}

const Devices = {
  desktop: { viewport: { width: 1366, height: 768 } },
  phone: { viewport: { width: 360, height: 640 }, phone: true },
};

for (const [device, options] of Object.entries(Devices)) {
  test(`no WCAG 2.2 A or AA violation on a ${device}`, async (t) => {
    const page = await Open(options);
    await t.test("as it opens", async () => {
      assert.deepEqual(await Violations(page), []);
    });
    await t.test("with a result", async () => {
      assert.equal(await Reckon(page, "3", "4"), "36° 52'");
      assert.deepEqual(await Violations(page), []);
    });
    await t.test("with the warning on show", async () => {
      await page.click("#Text1");
      await page.type(",");
      await page.waitFor(() => document.getElementById("CommaWarning").open);
      assert.deepEqual(await Violations(page), []);
    });
  });
}

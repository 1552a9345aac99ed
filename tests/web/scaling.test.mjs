// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The form scaled to the viewport as the desktop window is to its screen, on
// desktops and on a phone with touch, upright and turned, by the stylesheet
// alone, so that the form is drawn at its final size from its first paint;
// a screenshot of each is left in build/web-screenshots.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { EngineName, OpenBrowser, OpenPage, SiteFolder } from "./browser.mjs";

const Screenshots = new URL(`../../build/web-screenshots/${EngineName}/`, import.meta.url);
const ClientWidth = 312;
const ClientHeight = 216;

// The viewport, in CSS pixels, and the scale the form must take there: the
// height over 768, but never below the design size unless the viewport
// cannot hold it (the folded phone), and never wider than the viewport.
const Screens = [
  { name: "desktop-1024x768", width: 1024, height: 768, scale: 1 },
  { name: "desktop-1920x1080", width: 1920, height: 1080, scale: 1080 / 768 },
  { name: "desktop-1920x1080-without-scripts", width: 1920, height: 1080, scale: 1080 / 768, scriptless: true },
  { name: "desktop-1920x1080-without-svh", width: 1920, height: 1080, scale: 1080 / 768, svhless: true },
  { name: "narrow-360x640-without-svh", width: 360, height: 640, scale: 1, svhless: true },
  { name: "desktop-2560x1440", width: 2560, height: 1440, scale: 1440 / 768 },
  { name: "phone-upright", width: 360, height: 640, scale: 1, phone: true },
  { name: "phone-turned", width: 640, height: 360, scale: 1, phone: true },
  { name: "folded-phone", width: 280, height: 653, scale: 280 / ClientWidth, phone: true },
  { name: "tablet-upright", width: 820, height: 1180, scale: 1180 / 768, phone: true },
];

const browsers = {};
const pages = {};
let page;
before(async () => {
  await mkdir(Screenshots, { recursive: true });
  browsers.desktop = await OpenBrowser({ viewport: { width: 1024, height: 768 } });
  browsers.phone = await OpenBrowser({ phone: true, viewport: { width: 360, height: 640 } });
  // The page with none of its scripts served: what the stylesheet draws alone.
  browsers.scriptless = await OpenBrowser({ viewport: { width: 1024, height: 768 } },
    { intercept: (path) => (path.endsWith(".js") ? { status: 404 } : null) });
  for (const kind of ["desktop", "phone"]) pages[kind] = await OpenPage(browsers[kind].page, browsers[kind].site.url);
  pages.scriptless = browsers.scriptless.page;
  await pages.scriptless.goto(browsers.scriptless.site.url);
  await pages.scriptless.waitFor(() => document.readyState === "complete");
  // The page as a browser without the small viewport's unit (Safari before
  // 15.4, Chrome before 108) reads it: the unit's name is one that no
  // engine knows.
  browsers.svhless = await OpenBrowser({ viewport: { width: 1024, height: 768 } }, {
    intercept: async (path) => (path.endsWith(".css")
      ? { status: 200, type: "text/css", body: (await readFile(join(SiteFolder, path), "utf8")).replaceAll("svh", "xsvh") }
      : null),
  });
  pages.svhless = browsers.svhless.page;
  await pages.svhless.goto(browsers.svhless.site.url);
  await pages.svhless.waitFor(() => document.readyState === "complete");
});
after(() => Promise.all(Object.values(browsers).map((browser) => browser.close())));

async function Box(id) {
  return page.evaluate((which) => {
    const box = document.getElementById(which).getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  }, id);
}

function Near(actual, expected, what) {
  assert.ok(Math.abs(actual - expected) <= 0.5, `${what}: ${actual}, expected ${expected}`);
}

test("the form fits each screen", async (t) => {
  for (const screen of Screens) {
    await t.test(screen.name, async (sub) => {
      page = screen.phone ? pages.phone : screen.scriptless ? pages.scriptless : screen.svhless ? pages.svhless : pages.desktop;
      try {
        await page.setViewport({ width: screen.width, height: screen.height });
      } catch (error) {
        if (!error.unreachable) throw error;
        sub.skip(error.message);
        return;
      }
      const form = await Box("Form1");
      Near(form.width, ClientWidth * screen.scale, "width");
      Near(form.height, ClientHeight * screen.scale, "height");
      Near(form.left, (screen.width - form.width) / 2, "left, centred");
      Near(form.top, (screen.height - form.height) / 2, "top, centred");
      const text1 = await Box("Text1");
      Near(text1.left - form.left, 24 * screen.scale, "Text1's left");
      Near(text1.top - form.top, 40 * screen.scale, "Text1's top");
      const fontSize = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("Text1")).fontSize));
      Near(fontSize, 24 * screen.scale, "Text1's font");
      const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(scrollWidth <= screen.width, `no sideways scrolling: ${scrollWidth} wide`);
      await page.screenshot(new URL(`${screen.name}.png`, Screenshots).pathname);
    });
  }
});

test("a tap presses the button on a phone, upright and turned", async () => {
  page = pages.phone;
  for (const size of [{ width: 360, height: 640 }, { width: 640, height: 360 }]) {
    await page.setViewport(size);
    await page.tap("#Text1");
    await page.fill("#Text1", "3");
    await page.tap("#Text2");
    await page.fill("#Text2", "4");
    await page.tap("#Command1");
    assert.equal(await page.value("#Text3"), "36° 52'");
  }
});

// Every control's box, as drawn.
const Boxes = (held) => held.evaluate(() => [...document.querySelectorAll("#Form1, #Form1 *")].map((element) => {
  const box = element.getBoundingClientRect();
  return `${element.id || element.tagName} ${box.left} ${box.top} ${box.width} ${box.height}`;
}));

test("nothing on the form moves once drawn, as its module arrives", async () => {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  browsers.held = await OpenBrowser({ viewport: { width: 1366, height: 768 } },
    { intercept: (path) => (path.endsWith(".wasm") ? released : null) });
  const held = browsers.held.page;
  await held.goto(browsers.held.site.url);
  await held.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  const drawn = await Boxes(held);
  release();
  await held.waitFor("html[data-ready]");
  assert.deepEqual(await Boxes(held), drawn);
  // Where the engine measures layout shifts, it saw none.
  const shifts = await held.evaluate(() => {
    if (!PerformanceObserver.supportedEntryTypes.includes("layout-shift")) return [];
    const observer = new PerformanceObserver(() => {});
    observer.observe({ type: "layout-shift", buffered: true });
    return observer.takeRecords().map((entry) => entry.value);
  });
  assert.deepEqual(shifts, []);
});

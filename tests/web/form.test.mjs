// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The page used as a person uses it, with a keyboard and the clipboard, at a
// desktop's size: the worked results, the key filter and its warning, the
// keys that press the button, the emptying of the result, and then every case
// of the reckoning tests, pasted.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { OpenBrowser, OpenPage, Reckon } from "./browser.mjs";

let browser;
let page;

before(async () => {
  browser = await OpenBrowser();
  page = await OpenPage(browser.page, browser.site.url);
});
after(() => browser?.close());

async function Reload() {
  await page.reload();
  await page.waitFor("html[data-ready]");
}

const value = (id) => page.value(`#${id}`);
const focused = () => page.focused();
const IsWarningOpen = () => document.getElementById("CommaWarning").open;
const WarningOpen = () => page.evaluate(IsWarningOpen);

async function TypeInto(id, text) {
  await page.click(`#${id}`);
  await page.type(text);
}

// Pastes text over all that the box holds. Firefox pastes nothing from an
// empty clipboard, so an empty text is made by deleting instead.
async function Paste(text) {
  await page.press("Control+A");
  if (text === "") {
    await page.press("Backspace");
    return;
  }
  await page.writeClipboard(text);
  await page.press("Control+V");
}

test("the focus starts in the height's box", async () => {
  assert.equal(await focused(), "Text1");
});

test("the worked results, typed", async (t) => {
  const worked = [
    ["1", "1", "45° 00'"], ["3", "4", "36° 52'"], ["4", "3", "53° 08'"], ["1", "2", "26° 34'"],
    ["9", "10", "41° 59'"], ["17", "21", "38° 59'"], ["8", "5", "58° 00'"], ["5", "0", "90° 00'"], ["", "", "0° 00'"],
  ];
  for (const [height, shadow, result] of worked) {
    await t.test(`${height || "empty"} over ${shadow || "empty"}`, async () => {
      await Reload();
      await TypeInto("Text1", height);
      await TypeInto("Text2", shadow);
      await page.click("#Command1");
      assert.equal(await value("Text3"), result);
      assert.equal(await page.text("#Announcement"), result, "said to a screen reader");
    });
  }
});

test("the boxes take digits and points only, and the rest changes nothing", async () => {
  await Reload();
  await TypeInto("Text1", "3");
  await TypeInto("Text2", "4");
  await page.click("#Command1");
  await page.click("#Text1");
  await page.press("End");
  await page.type("a -+/:é€😀e");
  assert.equal(await value("Text1"), "3");
  assert.equal(await value("Text3"), "36° 52'", "a rejected key leaves the result");
  await page.type("0123456789..");
  assert.equal(await value("Text1"), "30123456789..");
  assert.equal(await value("Text3"), "", "an accepted key empties the result");
});

test("a comma brings the warning, modal, and is not inserted", async (t) => {
  const closers = {
    Enter: () => page.press("Enter"),
    Escape: () => page.press("Escape"),
    "a click on OK": () => page.click("#CommaWarningOk"),
  };
  for (const [closer, close] of Object.entries(closers)) {
    await t.test(`closed by ${closer}`, async () => {
      await Reload();
      await TypeInto("Text1", "1");
      await TypeInto("Text2", "2");
      await page.click("#Command1");
      await TypeInto("Text2", ",");
      await page.waitFor(IsWarningOpen);
      assert.equal(await page.text("#CommaWarningTitle"), "Separazione decimale");
      assert.equal(await page.text("#CommaWarningMessage"), "Usare il punto al posto della virgola decimale!");
      assert.equal(await page.evaluate(() => document.querySelectorAll("#CommaWarningIcon path[fill='#ffcc00']").length), 1,
        "the exclamation sign");
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#CommaWarning button")].map((b) => b.textContent)),
        ["OK"]);
      assert.equal(await page.evaluate(() => document.getElementById("CommaWarning").matches(":modal")), true);
      await page.type("7");
      await close();
      await page.waitFor(() => !document.getElementById("CommaWarning").open);
      assert.equal(await focused(), "Text2");
      assert.equal(await value("Text2"), "2", "neither the comma nor a key typed under the warning");
      assert.equal(await value("Text3"), "26° 34'");
    });
  }
});

test("Alt+C and Enter or Space on the button press it; Enter in a box does not", async () => {
  await Reload();
  await TypeInto("Text1", "3");
  await TypeInto("Text2", "4");
  await page.press("Enter");
  assert.equal(await value("Text3"), "", "Enter in a box");
  await page.press("Alt+C");
  assert.equal(await value("Text3"), "36° 52'", "Alt+C");
  assert.equal(await focused(), "Text2", "Alt+C leaves the focus where it was");
  for (const key of ["Enter", "Space"]) {
    await page.press("Backspace");
    await page.type("4");
    assert.equal(await value("Text3"), "");
    await page.press("Tab");
    assert.equal(await focused(), "Command1");
    await page.press(key);
    assert.equal(await value("Text3"), "36° 52'", key);
    await page.press("Shift+Tab");
  }
});

test("Tab goes from the height to the shadow, the button and the result", async () => {
  await Reload();
  const order = [await focused()];
  for (let i = 0; i < 3; ++i) {
    await page.press("Tab");
    order.push(await focused());
  }
  assert.deepEqual(order, ["Text1", "Text2", "Command1", "Text3"]);
  await page.press("Shift+Tab");
  assert.equal(await focused(), "Command1");
});

test("the result can be selected and copied, not changed", async () => {
  await Reload();
  assert.equal(await Reckon(page, "4", "3"), "53° 08'");
  await page.click("#Text3");
  await page.type("9");
  await page.press("Backspace");
  assert.equal(await value("Text3"), "53° 08'");
  await page.press("Control+A");
  await page.press("Control+C");
  assert.equal(await page.readClipboard(), "53° 08'");
});

test("every change of a length empties the result: paste, cut, deletion", async (t) => {
  const changes = {
    "a paste": () => Paste("12"),
    "a cut": async () => {
      await page.press("Control+A");
      await page.press("Control+X");
    },
    Backspace: () => page.press("Backspace"),
    Delete: async () => {
      await page.press("Home");
      await page.press("Delete");
    },
  };
  for (const [change, make] of Object.entries(changes)) {
    await t.test(change, async () => {
      await Reload();
      assert.equal(await Reckon(page, "3", "4"), "36° 52'");
      await page.click("#Text1");
      await page.press("End");
      await make();
      assert.equal(await value("Text3"), "");
      assert.equal(await page.text("#Announcement"), "");
    });
  }
});

test("a paste is not filtered", async () => {
  await Reload();
  await page.click("#Text1");
  await Paste("-1,5 m");
  assert.equal(await value("Text1"), "-1,5 m");
  assert.equal(await WarningOpen(), false);
  await page.click("#Text2");
  await Paste("1");
  await page.click("#Command1");
  assert.equal(await value("Text3"), "-45° 00'");
});

// Every case of the reckoning tests, pasted into the boxes: the page answers
// as the desktop program does, to the last bit. Each field of a case is a
// string literal or the test's BeyondDouble; anything else fails the test,
// so that no case is left out unread.
async function ReckoningCases() {
  const source = await readFile(new URL("../reckoning/reckon_altitude_test.cpp", import.meta.url), "utf8");
  const [, count, digit] = source.match(/BeyondDouble\((\d+), '(\d)'\)/);
  const Field = (token) => {
    if (token === "BeyondDouble.c_str()") return digit.repeat(Number(count));
    assert.match(token, /^"([^"\\]|\\u[0-9A-F]{4})*"$/, `a case's field that the page cannot read: ${token}`);
    return JSON.parse(token);
  };
  return [...source.matchAll(/ReckoningCase\{([^}]*)\}/g)].map(([whole, fields]) => {
    const parts = fields.split(/,\s*(?=["B])/).map((field) => Field(field.trim()));
    assert.equal(parts.length, 4, `a case read as four fields: ${whole}`);
    return parts;
  });
}

test("the reckoning tests' cases, pasted", async (t) => {
  const cases = await ReckoningCases();
  assert.ok(cases.length > 0);
  await Reload();
  for (const [label, height, shadow, result] of cases) {
    await t.test(label, async () => {
      await page.click("#Text1");
      await Paste(height);
      await page.click("#Text2");
      await Paste(shadow);
      await page.click("#Command1");
      assert.equal(await value("Text3"), result);
    });
  }
});

test("nothing runs but the site's own files", async () => {
  await Reload();
  const refusals = await page.evaluate(() => new Promise((resolve) => {
    document.addEventListener("securitypolicyviolation", (event) => resolve([event.effectiveDirective]));
    setTimeout(() => resolve([]), 10_000);
    const script = document.createElement("script");
    script.textContent = "document.documentElement.dataset.inline = 'ran'";
    document.head.append(script);
  }));
  assert.equal(await page.evaluate(() => document.documentElement.dataset.inline ?? null), null, "an inline script");
  assert.deepEqual(refusals, ["script-src-elem"], "the inline script refused by the page's policy");
  if (browser.problems === null) return; // the engine tells of neither
  // The refusal of that script, where the engine says it on the console,
  // is the one message expected there.
  const refusal = browser.problems.findIndex((p) => /inline script/i.test(p) && /Content.Security.Policy/i.test(p));
  if (refusal !== -1) browser.problems.splice(refusal, 1);
  assert.deepEqual(browser.foreign, [], "requests to other hosts");
  assert.deepEqual(browser.problems, [], "errors on the console");
});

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
  browser = await OpenBrowser({ viewport: { width: 1366, height: 768 }, permissions: ["clipboard-read", "clipboard-write"] });
  page = await OpenPage(browser.context, browser.site.url);
});
after(() => browser?.close());

async function Reload() {
  await page.reload();
  await page.waitForSelector("html[data-ready]");
}

const value = (id) => page.inputValue(`#${id}`);
const focused = () => page.evaluate(() => document.activeElement?.id);

async function TypeInto(id, text) {
  await page.click(`#${id}`);
  await page.keyboard.type(text);
}

async function Paste(text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+V");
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
      assert.equal(await page.textContent("#Announcement"), result, "said to a screen reader");
    });
  }
});

test("the boxes take digits and points only, and the rest changes nothing", async () => {
  await Reload();
  await TypeInto("Text1", "3");
  await TypeInto("Text2", "4");
  await page.click("#Command1");
  await page.click("#Text1");
  await page.keyboard.press("End");
  await page.keyboard.type("a -+/:é€😀e");
  assert.equal(await value("Text1"), "3");
  assert.equal(await value("Text3"), "36° 52'", "a rejected key leaves the result");
  await page.keyboard.type("0123456789..");
  assert.equal(await value("Text1"), "30123456789..");
  assert.equal(await value("Text3"), "", "an accepted key empties the result");
});

test("a comma brings the warning, modal, and is not inserted", async (t) => {
  const closers = {
    Enter: () => page.keyboard.press("Enter"),
    Escape: () => page.keyboard.press("Escape"),
    "a click on OK": () => page.click("#CommaWarningOk"),
  };
  for (const [closer, close] of Object.entries(closers)) {
    await t.test(`closed by ${closer}`, async () => {
      await Reload();
      await TypeInto("Text1", "1");
      await TypeInto("Text2", "2");
      await page.click("#Command1");
      await TypeInto("Text2", ",");
      const warning = page.locator("#CommaWarning");
      await warning.waitFor({ state: "visible" });
      assert.equal(await page.textContent("#CommaWarningTitle"), "Separazione decimale");
      assert.equal(await page.textContent("#CommaWarningMessage"), "Usare il punto al posto della virgola decimale!");
      assert.equal(await warning.locator("#CommaWarningIcon path[fill='#ffcc00']").count(), 1, "the exclamation sign");
      assert.deepEqual(await warning.locator("button").allTextContents(), ["OK"]);
      assert.equal(await page.evaluate(() => document.getElementById("CommaWarning").matches(":modal")), true);
      await page.keyboard.type("7");
      await close();
      await warning.waitFor({ state: "hidden" });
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
  await page.keyboard.press("Enter");
  assert.equal(await value("Text3"), "", "Enter in a box");
  await page.keyboard.press("Alt+C");
  assert.equal(await value("Text3"), "36° 52'", "Alt+C");
  assert.equal(await focused(), "Text2", "Alt+C leaves the focus where it was");
  for (const key of ["Enter", "Space"]) {
    await page.keyboard.press("Backspace");
    await page.keyboard.type("4");
    assert.equal(await value("Text3"), "");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "Command1");
    await page.keyboard.press(key);
    assert.equal(await value("Text3"), "36° 52'", key);
    await page.keyboard.press("Shift+Tab");
  }
});

test("Tab goes from the height to the shadow, the button and the result", async () => {
  await Reload();
  const order = [await focused()];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focused());
  }
  assert.deepEqual(order, ["Text1", "Text2", "Command1", "Text3"]);
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(), "Command1");
});

test("the result can be selected and copied, not changed", async () => {
  await Reload();
  assert.equal(await Reckon(page, "4", "3"), "53° 08'");
  await page.click("#Text3");
  await page.keyboard.type("9");
  await page.keyboard.press("Backspace");
  assert.equal(await value("Text3"), "53° 08'");
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+C");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "53° 08'");
});

test("every change of a length empties the result: paste, cut, deletion", async (t) => {
  const changes = {
    "a paste": () => Paste("12"),
    "a cut": async () => {
      await page.keyboard.press("Control+A");
      await page.keyboard.press("Control+X");
    },
    Backspace: () => page.keyboard.press("Backspace"),
    Delete: async () => {
      await page.keyboard.press("Home");
      await page.keyboard.press("Delete");
    },
  };
  for (const [change, make] of Object.entries(changes)) {
    await t.test(change, async () => {
      await Reload();
      assert.equal(await Reckon(page, "3", "4"), "36° 52'");
      await page.click("#Text1");
      await page.keyboard.press("End");
      await make();
      assert.equal(await value("Text3"), "");
      assert.equal(await page.textContent("#Announcement"), "");
    });
  }
});

test("a paste is not filtered", async () => {
  await Reload();
  await page.click("#Text1");
  await Paste("-1,5 m");
  assert.equal(await value("Text1"), "-1,5 m");
  assert.equal(await page.locator("#CommaWarning").isVisible(), false);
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
  await page.addScriptTag({ content: "document.documentElement.dataset.inline = 'ran'" }).catch(() => {});
  assert.equal(await page.getAttribute("html", "data-inline"), null, "an inline script");
  // The refusal of that script is the one message expected on the console.
  const refusal = browser.problems.findIndex((p) => p.startsWith("Executing inline script violates the following Content Security Policy"));
  assert.notEqual(refusal, -1, `the inline script refused on the console: ${JSON.stringify(browser.problems)}`);
  browser.problems.splice(refusal, 1);
  assert.deepEqual(browser.foreign, [], "requests to other hosts");
  assert.deepEqual(browser.problems, [], "errors on the console");
});

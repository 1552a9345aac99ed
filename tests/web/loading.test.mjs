// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The page while its WebAssembly module is still on its way, as on a slow
// phone network: nothing typed lands in a box unjudged, and what was done
// meanwhile is done, in order, once the module is there, ending as it would
// have with the module there from the start. A module that never comes is
// said on the form, and the form then takes nothing.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { OpenBrowser } from "./browser.mjs";

const IsModule = (path) => /^gnomone-[0-9a-f]{16}\.wasm$/.test(path);

const browsers = [];
after(() => CloseAll());

// A page as a person meets it, the caret in the height's box, with the
// browser's and the server's options (browser.mjs, site_server.mjs).
async function Open(browserOptions, serverOptions) {
  const browser = await OpenBrowser(browserOptions, serverOptions);
  browsers.push(browser);
  const { page } = browser;
  await page.goto(browser.site.url);
  await page.waitFor(() => document.activeElement?.id === "Text1");
  return page;
}

// A page whose module is held back until release() is called.
async function OpenHeld(browserOptions = {}) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const page = await Open(browserOptions, { intercept: (path) => (IsModule(path) ? released : null) });
  return { page, release };
}

async function OpenLoaded() {
  const page = await Open({}, {});
  await page.waitFor("html[data-ready]");
  return page;
}

async function CloseAll() {
  await Promise.all(browsers.splice(0).map((browser) => browser.close()));
}

const State = (page) => page.evaluate(() => ({
  Text1: document.getElementById("Text1").value,
  Text2: document.getElementById("Text2").value,
  Text3: document.getElementById("Text3").value,
  focused: document.activeElement?.id,
  warning: document.getElementById("CommaWarning").open,
}));

async function Paste(page, text) {
  await page.writeClipboard(text);
  await page.press("Control+V");
}

// A point of the form where it has no control.
const Background = (page) => page.evaluate(() => {
  const form = document.getElementById("Form1").getBoundingClientRect();
  return [form.left + form.width * 0.93, form.top + form.height * 0.93];
});

// The point of a box at the boundary before the last characters of its
// text, as a person would aim there: the boxes align their text right.
const BeforeLast = (page, selector, last) => page.evaluate(([s, text]) => {
  const box = document.querySelector(s);
  const style = getComputedStyle(box);
  const sample = document.body.appendChild(document.createElement("span"));
  Object.assign(sample.style, { position: "absolute", visibility: "hidden", whiteSpace: "pre", fontFamily: style.fontFamily,
    fontSize: style.fontSize, fontWeight: style.fontWeight, fontStyle: style.fontStyle });
  sample.textContent = text;
  const { width } = sample.getBoundingClientRect();
  sample.remove();
  const rect = box.getBoundingClientRect();
  return [rect.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight) - width, rect.top + rect.height / 2];
}, [selector, last]);

// As an input method commits it, at once: tens of thousands of units.
const LongRun = "1".repeat(100_000);

// What a person does, and how the form must end. Each is done once before
// the module arrives and once after, and both must end alike; what "then"
// does comes once the module is there, in both.
const Sequences = {
  "typed, Tab, and a click on the button": {
    steps: async (page) => {
      await page.type("3");
      await page.press("Tab");
      await page.type("4");
      await page.click("#Command1");
    },
    expected: { Text1: "3", Text2: "4", Text3: "36° 52'", focused: "Command1", warning: false },
  },
  "a comma, and what comes after it goes to the warning": {
    steps: async (page) => {
      await page.type("3,x");
      await page.type("4");
      await page.press("Alt+C");
    },
    expected: { Text1: "3", Text2: "", Text3: "", focused: "CommaWarningOk", warning: true },
  },
  "the warning closed by Enter, then typing goes on": {
    steps: async (page) => {
      await page.type("1,");
      await page.press("Enter");
      await page.type(".5");
      await page.press("Tab");
      await page.type("1.5");
      await page.press("Alt+C");
    },
    expected: { Text1: "1.5", Text2: "1.5", Text3: "45° 00'", focused: "Text2", warning: false },
  },
  "Backspace, Delete and caret moves": {
    steps: async (page) => {
      await page.type("1x25");
      await page.press("Backspace");
      await page.press("ArrowLeft");
      await page.type("7");
      await page.press("Home");
      await page.press("Delete");
      await page.press("End");
      await page.press("Shift+ArrowLeft");
      await page.type("9");
    },
    expected: { Text1: "79", Text2: "", Text3: "", focused: "Text1", warning: false },
  },
  "a paste, unjudged, and Enter on the button": {
    steps: async (page) => {
      await Paste(page, "-3 m");
      await page.press("Tab");
      await page.type("3");
      await page.press("Tab");
      await page.press("Enter");
    },
    expected: { Text1: "-3 m", Text2: "3", Text3: "-45° 00'", focused: "Command1", warning: false },
  },
  "a click on a caption, which gives its box the focus": {
    steps: async (page) => {
      await page.type("3");
      await page.click("#Label3");
      await page.type("4");
      await page.click("#Command1");
    },
    expected: { Text1: "3", Text2: "4", Text3: "36° 52'", focused: "Command1", warning: false },
  },
  "a click on the form's background, then in a box": {
    steps: async (page) => {
      await page.type("3");
      await page.clickAt(...await Background(page));
      await page.click("#Text2");
      await page.type("4");
      await page.click("#Command1");
    },
    expected: { Text1: "3", Text2: "4", Text3: "36° 52'", focused: "Command1", warning: false },
  },
  "a click on the result, which takes no typing": {
    steps: async (page) => {
      await page.type("3");
      await page.click("#Text3");
      await page.type("4");
      await page.press("Alt+C");
    },
    expected: { Text1: "3", Text2: "", Text3: "90° 00'", focused: "Text3", warning: false },
  },
  "a long run typed at once, and one refused whole for its last letter": {
    steps: async (page) => {
      await page.commitText(LongRun);
      await page.commitText(`${LongRun}x`);
      await page.press("Alt+C");
    },
    expected: { Text1: LongRun, Text2: "", Text3: "90° 00'", focused: "Text1", warning: false },
  },
  "a composition, as a phone keyboard makes a word": {
    steps: async (page) => {
      await page.compose(["1", "17"]);
      await page.press("Tab");
      await page.compose(["2", "21"]);
      await page.press("Alt+C");
    },
    expected: { Text1: "17", Text2: "21", Text3: "38° 59'", focused: "Text2", warning: false },
  },
  "a phone keyboard's corrections, judged as typing": {
    steps: async (page) => {
      await page.type("3");
      await page.correct("a");
      await page.correct("4");
    },
    expected: { Text1: "34", Text2: "", Text3: "", focused: "Text1", warning: false },
  },
  "a cut of all that Ctrl+A selects, and a drop": {
    steps: async (page) => {
      await page.type("3");
      await page.press("Tab");
      await page.type("99");
      await page.press("Control+A");
      await page.press("Control+X");
      await page.type("4");
      await page.drop("#Text1", "-");
      await page.press("Alt+C");
    },
    expected: { Text1: "3-", Text2: "4", Text3: "36° 52'", focused: "Text1", warning: false },
  },
  "word by word with Control: a deletion and a caret move": {
    steps: async (page) => {
      await Paste(page, "12 345");
      await page.press("Control+Backspace");
      await page.press("Control+ArrowLeft");
      await page.type("9");
    },
    expected: { Text1: "912 ", Text2: "", Text3: "", focused: "Text1", warning: false },
  },
  "a click in a box's text, which puts the caret there": {
    steps: async (page) => {
      await page.type("1234");
      await page.press("Tab");
      await page.type("5");
      await page.clickAt(...await BeforeLast(page, "#Text1", "34"));
      await page.type("9");
    },
    expected: { Text1: "12934", Text2: "5", Text3: "", focused: "Text1", warning: false },
  },
  "a composition undone and redone": {
    steps: async (page) => {
      await page.compose(["1", "17"]);
      await page.press("Control+Z");
      await page.press("Control+Shift+Z");
    },
    expected: { Text1: "17", Text2: "", Text3: "", focused: "Text1", warning: false },
  },
  "the focus off the boxes, and a paste, a word deleted and a cut with Control where Tab takes it": {
    steps: async (page) => {
      await page.clickAt(...await Background(page));
      await page.press("Tab");
      await Paste(page, "12 345");
      await page.press("Control+Backspace");
      await page.press("Tab");
      await page.type("99");
      await page.press("Control+A");
      await page.press("Control+X");
      await page.press("End");
      await page.type("4");
    },
    expected: { Text1: "12 ", Text2: "4", Text3: "", focused: "Text2", warning: false },
  },
  "a second warning, closed once the module is there, goes back to its box": {
    steps: async (page) => {
      await page.type("1,");
      await page.press("Enter");
      await page.press("Tab");
      await page.type(",");
    },
    then: async (page) => {
      await page.press("Escape");
      await page.type("2");
    },
    expected: { Text1: "1", Text2: "2", Text3: "", focused: "Text2", warning: false },
  },
  "Space on the button, then a change that empties the result": {
    steps: async (page) => {
      await page.type("4");
      await page.press("Tab");
      await page.type("3");
      await page.press("Tab");
      await page.press("Space");
      await page.press("Shift+Tab");
      await page.press("Backspace");
    },
    expected: { Text1: "4", Text2: "", Text3: "", focused: "Text2", warning: false },
  },
};

test("what is done while the module loads is done once it is there", async (t) => {
  for (const [name, { steps, then = async () => {}, expected }] of Object.entries(Sequences)) {
    await t.test(name, async () => {
      const live = await OpenLoaded();
      await steps(live);
      await then(live);
      assert.deepEqual(await State(live), expected, "with the module there from the start");

      const { page, release } = await OpenHeld();
      await steps(page);
      assert.equal(await page.evaluate(() => document.documentElement.hasAttribute("data-ready")), false,
        "the module was still on its way");
      const before = await State(page);
      assert.equal(before.Text1 + before.Text2 + before.Text3, "", "nothing landed before the module came");
      release();
      await page.waitFor("html[data-ready]");
      await then(page);
      assert.deepEqual(await State(page), expected, "with the module held back");
      await CloseAll();
    });
  }
});

// Taps that bring the focus to the shadow's box, after 3 typed.
const ToTheShadow = {
  "the shadow's box": (page) => page.tap("#Text2"),
  "the shadow's caption": (page) => page.tap("#Label3"),
  "the background, then the shadow's box": async (page) => {
    await page.tapAt(...await Background(page));
    await page.tap("#Text2");
  },
};

test("taps while the module loads, on a phone", async (t) => {
  for (const [name, tapToShadow] of Object.entries(ToTheShadow)) {
    await t.test(`the height's box, ${name}, and the button`, async () => {
      const { page, release } = await OpenHeld({ phone: true, viewport: { width: 360, height: 640 } });
      await page.tap("#Text1");
      await page.type("3");
      await tapToShadow(page);
      await page.type("4");
      await page.tap("#Command1");
      release();
      await page.waitFor("html[data-ready]");
      assert.deepEqual(await State(page), { Text1: "3", Text2: "4", Text3: "36° 52'", focused: "Command1", warning: false });
      await CloseAll();
    });
  }
});

const Failures = {
  "a 404": { status: 404 },
  "a response that is not a module": { status: 200, type: "application/wasm", body: "<!DOCTYPE html><p>Not here</p>" },
};

for (const [failure, answer] of Object.entries(Failures)) {
  test(`a module that cannot load, ${failure}, is said on the form, which then takes nothing`, async () => {
    let answerNow;
    const answered = new Promise((resolve) => { answerNow = resolve; });
    const page = await Open({}, { intercept: async (path) => (IsModule(path) ? (await answered, answer) : null) });
    await page.type("3");
    await page.click("#Command1");
    answerNow();
    await page.waitFor("html[data-failed]");
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("[role=alert]")]
      .map((alert) => [alert.textContent, alert.checkVisibility()])),
    [["Impossibile caricare Gnomone: ricaricare la pagina.", true]], "one alert, on show");
    await page.click("#Text1");
    await page.type("4");
    await page.press("Alt+C");
    assert.deepEqual(await State(page), { Text1: "", Text2: "", Text3: "", focused: "Text1", warning: false });
    assert.equal(await page.evaluate(() => document.getElementById("Command1").disabled), true);
    await CloseAll();
  });
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The page's stylesheet draws the desktop window's form: each control's box,
// the client area, the fonts and the design screen's height must be the
// window's own twips (window/form1.cpp, desktop/scaling/screen_scaling.h)
// at 15 twips to the CSS pixel, so that neither copy drifts from the other.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";

const TwipsPerPixel = 15;
const PixelsPerPoint = 96 / 72;
const Source = (path) => readFile(new URL(`../../${path}`, import.meta.url), "utf8");

// The one number that a pattern finds in text, or a failure that says which.
function Number1(text, pattern, what) {
  const match = text.match(pattern);
  assert.ok(match, `${what} not found`);
  return Number(match[1]);
}

test("the stylesheet's form is the window's, at 15 twips to the pixel", async () => {
  const form1 = await Source("window/form1.cpp");
  const scaling = await Source("desktop/scaling/screen_scaling.h");
  const style = await Source("web/site/style.css");

  const boxes = [...form1.matchAll(/constexpr DesignBox (\w+)Box\{([\d, ]+)\};/g)];
  assert.deepEqual(boxes.map(([, id]) => id).sort(),
    ["Command1", "Label1", "Label2", "Label3", "Text1", "Text2", "Text3"], "every control's box in the window");
  for (const [, id, numbers] of boxes) {
    const [left, top, width, height] = numbers.split(",").map(Number);
    const rule = style.match(new RegExp(`#${id} \\{([^}]*)\\}`))?.[1] ?? "";
    for (const [property, twips] of Object.entries({ left, top, width, height })) {
      assert.equal(Number1(rule, new RegExp(`${property}: calc\\(([\\d.]+) \\* var\\(--u\\)\\)`), `${id}'s ${property}`),
        twips / TwipsPerPixel, `${id}'s ${property}`);
    }
  }

  const form = style.match(/#Form1 \{([^}]*)\}/)?.[1] ?? "";
  assert.equal(Number1(form, /width: calc\((\d+) \* var\(--u\)\)/, "the form's width"),
    Number1(form1, /DesignClientWidth = (\d+);/, "DesignClientWidth") / TwipsPerPixel);
  assert.equal(Number1(form, /height: calc\((\d+) \* var\(--u\)\)/, "the form's height"),
    Number1(form1, /DesignClientHeight = (\d+);/, "DesignClientHeight") / TwipsPerPixel);
  // Of the small viewport where the browser has svh, of the whole one where not.
  for (const unit of ["svh", "vh"]) {
    assert.equal(Number1(style, new RegExp(`--u: calc\\(min\\(max\\(100${unit} \\* 100 \\/ (\\d+),`), `the design screen's height in --u, in ${unit}`),
      Number1(scaling, /DesignScreenHeight = ([\d.]+);/, "DesignScreenHeight") / TwipsPerPixel);
  }

  assert.equal(Number1(form, /font: calc\(([\d.]+) \* var\(--u\)\)/, "the window's font"),
    Number1(form1, /WindowFont\(\) \{ return SansSerif\(([\d.]+),/, "WindowFont") * PixelsPerPoint);
  const input = style.match(/\ninput \{([^}]*)\}/)?.[1] ?? "";
  assert.equal(Number1(input, /font-size: calc\(([\d.]+) \* var\(--u\)\)/, "the boxes' font"),
    Number1(form1, /TextBoxFont\(\) \{ return SansSerif\(([\d.]+),/, "TextBoxFont") * PixelsPerPoint);
});

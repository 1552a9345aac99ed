// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// What every engine's page offers the tests, and what is built the same way
// on all of them from the engine's own few calls: goto, reload, click,
// clickAt, tap, tapAt, type, press, evaluate, setViewport, screenshot, the
// clipboard and close.
export class Page {
  // Waits until the condition holds in the page: a CSS selector that matches
  // an element, or a function of arg that returns a true value. The page
  // may navigate meanwhile (a reload by the page itself, say), which fails
  // the checks made while it does.
  async waitFor(condition, arg, { timeout = 30_000 } = {}) {
    const check = typeof condition === "string" ? (selector) => document.querySelector(selector) !== null : condition;
    const given = typeof condition === "string" ? condition : arg;
    const deadline = Date.now() + timeout;
    let failure = null;
    for (;;) {
      try {
        if (await this.evaluate(check, given)) return;
      } catch (error) {
        failure = error;
      }
      if (Date.now() > deadline) {
        throw new Error(`still waiting after ${timeout} ms for ${condition}${failure ? `; the last check failed: ${failure.message}` : ""}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  value(selector) {
    return this.evaluate((s) => document.querySelector(s).value, selector);
  }

  text(selector) {
    return this.evaluate((s) => document.querySelector(s).textContent, selector);
  }

  // The id of the element that has the focus.
  focused() {
    return this.evaluate(() => document.activeElement?.id);
  }

  // Text that an input method commits at once into the box with the focus.
  // Where the driver cannot commit text (Firefox's, WebKit's), the events
  // that a browser sends for it are sent from the page, and the text goes in
  // as the browser would put it, unless the page refuses it.
  commitText(text) {
    return this.evaluate(SendEdits, [{ inputType: "insertText", data: text, cancelable: true }]);
  }

  // A composition of an input method, such as a phone keyboard's word, into
  // the box with the focus: each of steps is the whole of the text composed
  // so far, and the last is committed. Sent as commitText is, where the
  // driver cannot compose.
  compose(steps) {
    return this.evaluate(SendEdits, [{ composition: "start" },
      ...steps.map((data) => ({ inputType: "insertCompositionText", data, cancelable: false, composing: true })),
      { composition: "end", data: steps.at(-1) }]);
  }

  // A phone keyboard's correction, put in place of the selection. No driver
  // here makes one, so its events are sent from the page.
  correct(text) {
    return this.evaluate(SendEdits, [{ inputType: "insertReplacementText", data: text, cancelable: true }]);
  }

  // Text dropped from another program at the end of a box, which takes the
  // focus as a drop gives it. No driver here drags from outside the page, so the
  // drop's events are sent from the page.
  drop(selector, text) {
    return this.evaluate(SendEdits, [{ focus: selector }, { inputType: "insertFromDrop", data: text, cancelable: true, dropped: true }]);
  }

  // Replaces a box's text as a person would: all of it selected, then typed.
  async fill(selector, text) {
    await this.click(selector);
    await this.press("Control+A");
    if (text === "") await this.press("Backspace");
    else await this.type(text);
  }
}

// Sends, in the page, the events of edits to the box with the focus (or to
// the one that an edit { focus } gives it to, its caret at the end), and
// makes each edit as the browser would unless the page cancels it: the
// composed text replaces what was composed before it.
function SendEdits(edits) {
  let composed = null;
  for (const edit of edits) {
    if (edit.focus) {
      const target = document.querySelector(edit.focus);
      target.focus();
      target.setSelectionRange(target.value.length, target.value.length);
      continue;
    }
    const box = document.activeElement;
    if (edit.composition === "start") {
      box.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true, data: "" }));
      composed = { start: box.selectionStart, end: box.selectionEnd };
      continue;
    }
    if (edit.composition === "end") {
      box.dispatchEvent(new CompositionEvent("compositionend", { bubbles: true, data: edit.data }));
      continue;
    }
    const dataTransfer = edit.dropped ? new DataTransfer() : null;
    dataTransfer?.setData("text/plain", edit.data);
    const init = { bubbles: true, cancelable: edit.cancelable, inputType: edit.inputType, isComposing: Boolean(edit.composing) };
    const before = new InputEvent("beforeinput", dataTransfer ? { ...init, dataTransfer } : { ...init, data: edit.data });
    // WebKit's constructor leaves out the dropped text, which its own drops carry.
    if (dataTransfer && before.dataTransfer !== dataTransfer) Object.defineProperty(before, "dataTransfer", { value: dataTransfer });
    if (!box.dispatchEvent(before)) continue;
    // A box that the page emptied or changed meanwhile is composed into at
    // its caret again.
    const range = composed && composed.end <= box.value.length ? composed : { start: box.selectionStart, end: box.selectionEnd };
    box.setRangeText(edit.data, range.start, range.end, "end");
    if (composed) composed = { start: range.start, end: range.start + edit.data.length };
    box.dispatchEvent(new InputEvent("input", dataTransfer ? { ...init, cancelable: false } : { ...init, cancelable: false, data: edit.data }));
  }
}

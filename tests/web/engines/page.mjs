// What every engine's page offers the tests, and what is built the same way
// on all of them from the engine's own few calls: goto, reload, click, tap,
// type, press, evaluate, setViewport, screenshot, the clipboard and close.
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

  // Replaces a box's text as a person would: all of it selected, then typed.
  async fill(selector, text) {
    await this.click(selector);
    await this.press("Control+A");
    if (text === "") await this.press("Backspace");
    else await this.type(text);
  }
}

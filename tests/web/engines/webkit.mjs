// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Debian's WebKitGTK: its MiniBrowser on an X server of its own (Xvfb),
// driven through WebKitWebDriver over WebDriver's plain HTTP protocol.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { createServer } from "node:net";
import { writeFile } from "node:fs/promises";
import { SplitChord } from "./chords.mjs";
import { Page } from "./page.mjs";

export const MiniBrowserPath = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// WebDriver's code points for the keys that are not characters.
const KeyValues = {
  Backspace: "\uE003", Tab: "\uE004", Enter: "\uE007", Shift: "\uE008", Control: "\uE009", Alt: "\uE00A",
  Escape: "\uE00C", Space: "\uE00D", End: "\uE010", Home: "\uE011", ArrowLeft: "\uE012", ArrowUp: "\uE013",
  ArrowRight: "\uE014", ArrowDown: "\uE015", Delete: "\uE017",
};
const KeyValue = (key) => KeyValues[key] ?? key;
const Keys = (values) => values.flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]);

// One WebDriver session: a command is an HTTP request, and a failure comes
// back as an error with the driver's own words.
class Session {
  constructor(base) {
    this.base = base;
  }

  async send(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  async element(selector) {
    const found = await this.send("POST", "/element", { using: "css selector", value: selector });
    return Object.values(found)[0];
  }
}

class WebKitPage extends Page {
  constructor(session, handle, clipboard) {
    super();
    this.session = session;
    this.handle = handle;
    this.clipboard = clipboard;
  }

  // Each command goes to this page's window, whichever had the last.
  async switchHere() {
    if (this.session.current === this.handle) return;
    await this.session.send("POST", "/window", { handle: this.handle });
    this.session.current = this.handle;
  }

  async send(method, path, body) {
    await this.switchHere();
    return this.session.send(method, path, body);
  }

  async element(selector) {
    await this.switchHere();
    return this.session.element(selector);
  }

  // WebKit's driver, left to wait for a page's load itself, at times waits
  // on after the page has loaded; so it is told not to wait, and these wait
  // for the new document instead, once it is parsed.
  async goto(url) {
    await this.navigate("/url", { url });
  }

  async reload() {
    await this.navigate("/refresh", {});
  }

  async navigate(path, body) {
    await this.evaluate(() => { window.leftByTheTest = true; }).catch(() => {});
    await this.send("POST", path, body);
    await this.waitFor(() => !window.leftByTheTest && document.readyState !== "loading");
  }

  async click(selector) {
    await this.send("POST", `/element/${await this.element(selector)}/click`, {});
  }

  // A click at a point of the viewport, in CSS pixels.
  async clickAt(x, y) {
    await this.send("POST", "/actions", {
      actions: [{
        type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
        actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }],
      }],
    });
  }

  // A touch at the middle of the element.
  async tap(selector) {
    const [x, y] = await this.evaluate((s) => {
      const box = document.querySelector(s).getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    }, selector);
    await this.tapAt(x, y);
  }

  // A touch at a point of the viewport: down and up with a touch pointer.
  async tapAt(x, y) {
    await this.send("POST", "/actions", {
      actions: [{
        type: "pointer", id: "finger", parameters: { pointerType: "touch" },
        actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }],
      }],
    });
  }

  async keys(actions) {
    await this.send("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  type(text) {
    return this.keys(Keys([...text]));
  }

  press(chord) {
    const { modifiers, key } = SplitChord(chord);
    const held = modifiers.map(KeyValue);
    return this.keys([
      ...held.map((value) => ({ type: "keyDown", value })),
      ...Keys([KeyValue(key)]),
      ...held.reverse().map((value) => ({ type: "keyUp", value })),
    ]);
  }

  evaluate(fn, arg) {
    return this.send("POST", "/execute/sync", { script: `return (${fn}).apply(null, arguments)`, args: [arg ?? null] });
  }

  // The window is sized so that its viewport comes out at the size asked
  // for: MiniBrowser's first window runs without its toolbar, and a later
  // one's toolbar is allowed for. No window is narrower than MiniBrowser's
  // own least width; such a size is refused with an error marked
  // unreachable.
  async setViewport({ width, height }) {
    let rect = { width, height };
    for (let attempt = 0; attempt < 2; ++attempt) {
      const inner = await this.resizeWindow(rect);
      if (inner.width === width && inner.height === height) return;
      rect = { width: rect.width + width - inner.width, height: rect.height + height - inner.height };
    }
    const inner = await this.evaluate(() => `${innerWidth}x${innerHeight}`);
    throw Object.assign(new Error(`MiniBrowser's viewport comes out ${inner}, not ${width}x${height}`), { unreachable: true });
  }

  // Sizes the window and gives the viewport's size once the page has it: the
  // driver answers as soon as the window has its size, and a busy page learns
  // of it a moment later. Each side of the window that changed changes the
  // viewport's, as the toolbar keeps its size.
  async resizeWindow(rect) {
    const viewport = () => ({ width: innerWidth, height: innerHeight });
    const before = await this.evaluate(viewport);
    const old = await this.send("GET", "/window/rect");
    const now = await this.send("POST", "/window/rect", rect);
    await this.waitFor(({ before, widthChanged, heightChanged }) =>
      (!widthChanged || innerWidth !== before.width) && (!heightChanged || innerHeight !== before.height), {
      before, widthChanged: now.width !== old.width, heightChanged: now.height !== old.height,
    });
    return this.evaluate(viewport);
  }

  async screenshot(path) {
    await writeFile(path, Buffer.from(await this.send("GET", "/screenshot"), "base64"));
  }

  writeClipboard(text) {
    return this.clipboard.write(text);
  }

  readClipboard() {
    return this.clipboard.read();
  }

  close() {
    return this.send("DELETE", "/window");
  }
}

// Starts a program and gives it with a promise of its end; its output goes
// nowhere but fd 3, when asked for.
function Start(program, args, { env, fd3 = false } = {}) {
  const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ["pipe", "ignore", "ignore", ...(fd3 ? ["pipe"] : [])] });
  child.ended = once(child, "exit");
  return child;
}

async function Stop(child) {
  if (child.exitCode === null && child.signalCode === null) child.kill();
  await child.ended;
}

// An X server of its own; it writes its display's number on fd 3 once it
// takes connections.
async function StartX() {
  const server = Start("Xvfb", ["-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "3200x2000x24"], { fd3: true });
  let number = "";
  for await (const chunk of server.stdio[3]) {
    number += chunk;
    if (number.includes("\n")) break;
  }
  server.display = `:${number.trim()}`;
  return server;
}

async function FreePort() {
  const probe = createServer().listen(0, "127.0.0.1");
  await once(probe, "listening");
  const { port } = probe.address();
  probe.close();
  return port;
}

// WebKitWebDriver takes a moment to listen; its status says when it does.
async function DriverReady(base, driver) {
  for (;;) {
    if (driver.exitCode !== null) throw new Error("WebKitWebDriver ended at its start");
    try {
      if ((await (await fetch(`${base}/status`)).json()).value.ready) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// WebDriver's HTTP protocol tells of neither requests nor the console.
export const ReportsRequestsAndConsole = false;

// A phone is drawn at two device pixels to the CSS pixel, as GTK does on
// such a screen; WebKitGTK has no emulation of a phone beyond that.
export async function Launch({ viewport, phone }) {
  const x = await StartX();
  const env = { DISPLAY: x.display, GDK_BACKEND: "x11", NO_AT_BRIDGE: "1", ...(phone ? { GDK_SCALE: "2" } : {}) };
  const port = await FreePort();
  const driver = Start("WebKitWebDriver", [`--port=${port}`], { env });
  const base = `http://127.0.0.1:${port}`;
  const clipboard = new XClipboard(env);
  try {
    await DriverReady(base, driver);
    const { sessionId } = await new Session(base).send("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          pageLoadStrategy: "none",
          "webkitgtk:browserOptions": { binary: MiniBrowserPath, args: ["--automation", "--full-screen"] },
        },
      },
    });
    const session = new Session(`${base}/session/${sessionId}`);
    session.current = await session.send("GET", "/window");
    const Open = async (handle) => {
      const page = new WebKitPage(session, handle, clipboard);
      await page.setViewport(viewport);
      return page;
    };
    return {
      page: await Open(session.current),
      newPage: async () => Open((await session.send("POST", "/window/new", { type: "window" })).handle),
      close: async () => {
        await session.send("DELETE", "").catch(() => {});
        await Promise.all([driver, x, ...clipboard.owners].map(Stop));
      },
    };
  } catch (error) {
    await Promise.all([driver, x].map(Stop));
    throw error;
  }
}

// The X server's clipboard, which MiniBrowser's Control+V and Control+C use.
// xclip stays on as its owner until another takes it, or the browser closes.
class XClipboard {
  constructor(env) {
    this.env = env;
    this.owners = [];
  }

  async write(text) {
    this.owners.splice(0).forEach((owner) => owner.kill());
    const owner = Start("xclip", ["-quiet", "-selection", "clipboard", "-i"], { env: this.env });
    owner.stdin.end(text);
    this.owners.push(owner);
    // xclip answers before the server has made it the owner; it has ten
    // seconds by the clock to become it.
    const deadline = Date.now() + 10_000;
    while ((await this.read()) !== text) {
      if (Date.now() > deadline || owner.exitCode !== null)
        throw new Error("the X clipboard did not come to hold what xclip was given");
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  async read() {
    const reader = spawn("xclip", ["-selection", "clipboard", "-o"], { env: { ...process.env, ...this.env }, stdio: ["ignore", "pipe", "ignore"] });
    let text = "";
    reader.stdout.setEncoding("utf8").on("data", (chunk) => { text += chunk; });
    await once(reader, "exit");
    return text;
  }
}

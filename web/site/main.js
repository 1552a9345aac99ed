// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The page's loading: until the reckoning's module has arrived and started,
// what the user does to the form is held, not done, since no character may
// land in a box unjudged; then the form starts (form.js) and does what was
// held, in order, as it would have with the module there from the start.
// Should the module never come, the form says so and takes nothing.
//
// A classic script in the page's head, so that it listens before the form is
// first drawn. Every listener here is on the document, capturing, so that it
// comes before the boxes' own handling, and each stands down once loading
// ends.
"use strict";
{
  const element = (id) => document.getElementById(id);
  const isBox = (target) => target?.id === "Text1" || target?.id === "Text2";
  const IsMac = /^(Mac|iPhone|iPad)/.test(navigator.platform);

  let loading = true;
  const held = [];
  // Where the focus was when the first action was held: what moves it after
  // that is held too, and done in its turn.
  let focusAtFirstHold = null;

  function Hold(event, action) {
    if (event.cancelable) event.preventDefault();
    if (held.length === 0) focusAtFirstHold = document.activeElement;
    held.push(action);
  }

  // --- Keys that a box or the button handles itself, as the platform means
  // them. The rest, a browser's own shortcuts among them, go on; an edit that
  // a key makes in a box is held below, as the browser names it.

  // WebKitGTK leaves Shift+Tab unnamed (GTK's ISO_Left_Tab), though its
  // place on the keyboard still says Tab.
  const KeyOf = (event) => (event.key === "Unidentified" && event.code === "Tab" ? "Tab" : event.key);

  // Caret keys, and whether each goes forward; up and down, in a box of one
  // line, go to its ends.
  const CaretKeys = { ArrowLeft: false, ArrowRight: true, ArrowUp: false, ArrowDown: true, Home: false, End: true };
  const ToEnd = new Set(["ArrowUp", "ArrowDown", "Home", "End"]);
  // macOS's Control keys, from Emacs: caret moves and deletions.
  const MacControlKeys = {
    a: { move: "line", forward: false }, e: { move: "line", forward: true },
    b: { move: "character", forward: false }, f: { move: "character", forward: true },
    p: { move: "line", forward: false }, n: { move: "line", forward: true },
    h: { remove: "character", forward: false }, d: { remove: "character", forward: true },
    k: { remove: "line", forward: true },
  };

  function KeyAction(event) {
    const key = KeyOf(event);
    const { shiftKey: shift, ctrlKey: ctrl, altKey: alt, metaKey: meta } = event;
    // Word by word with Option on macOS, with Control elsewhere; to the
    // line's end with Command on macOS. Alt with an arrow, elsewhere, is
    // the browser's own.
    const word = IsMac ? alt && !meta : ctrl;
    const line = IsMac && meta;
    if (!IsMac && alt && !ctrl && event.code !== "KeyC") return null;
    if (key in CaretKeys) {
      const unit = line || ToEnd.has(key) ? "line" : word ? "word" : "character";
      return { move: unit, forward: CaretKeys[key], extend: shift };
    }
    if (key === "Backspace" || key === "Delete") {
      return { remove: line ? "line" : word ? "word" : "character", forward: key === "Delete" };
    }
    if (alt && !ctrl && !meta && event.code === "KeyC") return { press: true };
    if ((IsMac ? meta : ctrl) && !alt && key.toLowerCase() === "a") return { selectAll: true };
    if (IsMac && ctrl && !alt && !meta) return MacControlKeys[key.toLowerCase()] ?? null;
    if (ctrl || meta) return null;
    if (key === "Tab") return { tab: shift ? "backward" : "forward" };
    // Enter and Space press the button, Escape closes a warning, and a
    // character is typed.
    if (key === "Enter" || key === "Escape" || [...key].length === 1) return { key };
    return null;
  }

  document.addEventListener("keydown", (event) => {
    if (!loading) return;
    const action = KeyAction(event);
    if (action) Hold(event, action);
  }, true);

  // --- Edits that come with no key of the form's own: a phone's keyboard,
  // an input method, a drop, a browser's menu.

  // A composition cannot be stopped as it goes; each of its steps is taken
  // back from the box as soon as it lands, and its end brings what it
  // committed, which is held once, as typed.
  let takeBack = null;

  document.addEventListener("beforeinput", (event) => {
    if (!loading || !isBox(event.target)) return;
    const box = event.target;
    // An undo or a redo would act at once on a box that lacks what is held
    // (in Chromium, a redo brings back a composition that was taken back,
    // unjudged): while anything is held, it is refused.
    if (event.inputType.startsWith("history")) {
      if (held.length > 0) event.preventDefault();
      return;
    }
    if (!event.cancelable) takeBack = { box, value: box.value, start: box.selectionStart, end: box.selectionEnd };
    if (event.isComposing || event.inputType === "insertCompositionText") {
      if (event.cancelable) event.preventDefault();
    } else if (event.inputType.startsWith("insert") || event.inputType.startsWith("delete")) {
      Hold(event, { edit: event.inputType, text: event.data ?? event.dataTransfer?.getData("text/plain") ?? "", box });
    }
  }, true);

  document.addEventListener("input", (event) => {
    if (!loading || takeBack?.box !== event.target) return;
    event.target.value = takeBack.value;
    event.target.setSelectionRange(takeBack.start, takeBack.end);
    takeBack = null;
  }, true);

  document.addEventListener("compositionend", (event) => {
    if (!loading || !isBox(event.target) || !event.data) return;
    Hold(event, { edit: "insertCompositionText", text: event.data, box: event.target });
  }, true);

  // A paste or a cut off the boxes is held too: a held Tab or click before
  // it may yet bring the focus to a box, where it then lands.
  document.addEventListener("paste", (event) => {
    if (!loading) return;
    Hold(event, { edit: "insertFromPaste", text: event.clipboardData?.getData("text/plain") ?? "" });
  }, true);

  // The clipboard takes the selection at once, as the box shows it; taking
  // it out of the box waits.
  document.addEventListener("cut", (event) => {
    if (!loading) return;
    const box = event.target;
    if (isBox(box)) event.clipboardData?.setData("text/plain", box.value.slice(box.selectionStart, box.selectionEnd));
    Hold(event, { edit: "deleteByCut", text: "" });
  }, true);

  // --- The pointer. With nothing held, a press goes through at once; once
  // something is held, every press waits its turn, and so does what its
  // click would do (a caption's click gives its box the focus).
  let pointerHeld = false;

  document.addEventListener("mousedown", (event) => {
    if (!loading || held.length === 0) return;
    pointerHeld = true;
    Hold(event, { pointer: event.target, x: event.clientX });
  }, true);

  document.addEventListener("click", (event) => {
    if (!loading) return;
    if (event.target?.closest?.("#Command1")) Hold(event, { press: true });
    else if (pointerHeld) event.preventDefault();
    pointerHeld = false;
  }, true);

  // --- Loading.

  function Ready([reckoning, { StartForm }]) {
    loading = false;
    StartForm(reckoning, held.splice(0), focusAtFirstHold);
    document.documentElement.dataset.ready = "";
  }

  function Fail() {
    loading = false;
    held.length = 0;
    for (const id of ["Text1", "Text2"]) element(id).readOnly = true;
    element("Command1").disabled = true;
    element("Text3").hidden = true;
    element("LoadFailure").textContent = "Impossibile caricare Gnomone: ricaricare la pagina.";
    document.documentElement.dataset.failed = "";
  }

  // The form must be all there before the held input is done or refused.
  const parsed = new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve));
  // The reckoning is fetched once the form's first paint is on the screen,
  // so that nothing the form does not show shares the network with it; where
  // a browser does not report its paints, once the first frame is drawn. A
  // page out of sight draws nothing and fetches it at once, and so does one
  // hidden before its first paint, for which a browser may never report one.
  const drawn = new Promise((resolve) => {
    document.addEventListener("visibilitychange", () => document.visibilityState === "hidden" && resolve());
    if (document.visibilityState === "hidden") {
      resolve();
    } else if (PerformanceObserver.supportedEntryTypes?.includes("paint")) {
      new PerformanceObserver((paints, observer) => {
        if (paints.getEntriesByName("first-contentful-paint").length === 0) return;
        observer.disconnect();
        resolve();
      }).observe({ type: "paint", buffered: true });
    } else {
      requestAnimationFrame(() => setTimeout(resolve));
    }
  });
  // The module, the script that starts it and the form's own, all at once:
  // the module's download is most of the wait, and need not wait for the
  // scripts'. The build names each by its contents here
  // (web/assemble_site.mjs).
  const loaded = drawn.then(() => {
    const module = fetch("./gnomone.wasm");
    // A failed fetch is LoadReckoning's to report; unless reckoning.js
    // fails first, in which case nothing waits for the fetch.
    module.catch(() => {});
    return Promise.all([import("./reckoning.js").then(({ LoadReckoning }) => LoadReckoning(module)), import("./form.js")]);
  });
  const settled = Promise.all([loaded, parsed]).then(([modules]) => Ready(modules), () => parsed.then(Fail));

  // What a new build may take over without taking anything away.
  const FormIsEmpty = () => !loading && !element("CommaWarning").open &&
    ["Text1", "Text2", "Text3"].every((id) => element(id).value === "");
  // Without offline.js the form works on, only not offline. Its import
  // also fails in a page reloaded while it was on its way, in Firefox.
  settled.then(() => import("./offline.js")).then(({ KeepUpToDate }) => KeepUpToDate(FormIsEmpty),
    (error) => console.warn("Gnomone works on, but not offline:", error));
}

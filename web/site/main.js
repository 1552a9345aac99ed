// The page's form: each event of its controls wired to the reckoning, as the
// desktop window wires them.
//
// A classic script in the page's head, so that it listens before the form is
// first drawn. Until the reckoning's module has arrived and started, what the
// user does to the form is held, not done, since no character may land in a
// box unjudged: the keys, pastes, presses and clicks are kept in order and
// done once the module is there, as they would have been with it there from
// the start. Should the module never come, the form says so and takes
// nothing.
"use strict";
{
  const element = (id) => document.getElementById(id);
  const isBox = (target) => target?.id === "Text1" || target?.id === "Text2";
  const TabOrder = ["Text1", "Text2", "Command1", "Text3"];

  let reckoning = null;
  let state = "loading";
  const held = [];

  // A phone keyboard's composition cannot be refused beforehand; its text is
  // taken back as soon as it lands.
  let undoRejected = null;
  const Snapshot = (box) => ({ value: box.value, start: box.selectionStart, end: box.selectionEnd });

  let boxBeforeWarning = null;
  const warningOpen = () => element("CommaWarning").open;

  function ShowCommaWarning(box) {
    boxBeforeWarning = box;
    element("CommaWarning").showModal();
  }

  // Back to the box that the warning spoke for, however it was closed.
  function ReturnFromCommaWarning() {
    boxBeforeWarning?.focus();
    boxBeforeWarning = null;
  }

  function CloseCommaWarning() {
    element("CommaWarning").close();
    ReturnFromCommaWarning();
  }

  function SetResult(text) {
    element("Text3").value = text;
    element("Announcement").textContent = text;
  }

  function Press() {
    if (state === "ready") {
      SetResult(reckoning.ReckonAltitude(element("Text1").value, element("Text2").value));
    } else if (state === "loading") {
      held.push({ press: true });
    }
  }

  // --- Editing a box by hand, for what was held: the box's own editing,
  // one code point at a time, as a keyboard does it.

  function Replace(box, text, start, end) {
    if (text === "" && start === end) return;
    box.setRangeText(text, start, end, "end");
    SetResult("");
  }

  function CodePointBefore(text, index) {
    return index >= 2 && /[\uDC00-\uDFFF]/.test(text[index - 1]) && /[\uD800-\uDBFF]/.test(text[index - 2]) ? 2 : 1;
  }

  function CodePointAfter(text, index) {
    return /[\uD800-\uDBFF]/.test(text[index] ?? "") && /[\uDC00-\uDFFF]/.test(text[index + 1] ?? "") ? 2 : 1;
  }

  function Delete(box, forward) {
    const { selectionStart: start, selectionEnd: end, value } = box;
    if (start !== end) {
      Replace(box, "", start, end);
    } else if (forward && end < value.length) {
      Replace(box, "", start, end + CodePointAfter(value, end));
    } else if (!forward && start > 0) {
      Replace(box, "", start - CodePointBefore(value, start), end);
    }
  }

  // Arrows, Home and End; with Shift they stretch the selection.
  function MoveCaret(box, key, extend) {
    const { selectionStart: start, selectionEnd: end, value } = box;
    const backward = box.selectionDirection === "backward";
    const anchor = backward ? end : start;
    let caret = backward ? start : end;
    if (key === "Home" || key === "ArrowUp") caret = 0;
    else if (key === "End" || key === "ArrowDown") caret = value.length;
    else if (!extend && start !== end) caret = key === "ArrowLeft" ? start : end;
    else if (key === "ArrowLeft") caret = Math.max(0, caret - CodePointBefore(value, caret));
    else caret = Math.min(value.length, caret + CodePointAfter(value, caret));
    if (extend) {
      box.setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret), caret < anchor ? "backward" : "forward");
    } else {
      box.setSelectionRange(caret, caret);
    }
  }

  // What a keyboard types into a box, judged by the reckoning.
  function TypeIntoBox(box, text) {
    const verdict = reckoning.JudgeTypedText(text);
    if (verdict.accepted) Replace(box, text, box.selectionStart, box.selectionEnd);
    if (verdict.showCommaWarning) ShowCommaWarning(box);
  }

  const CaretKeys = new Set(["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End"]);
  const HeldKeys = new Set([...CaretKeys, "Backspace", "Delete", "Tab", "Enter"]);
  const isTyped = (key) => [...key].length === 1;

  // WebKitGTK leaves Shift+Tab unnamed (GTK's ISO_Left_Tab), though its
  // place on the keyboard still says Tab.
  const KeyOf = (event) => (event.key === "Unidentified" && event.code === "Tab" ? "Tab" : event.key);

  // The keys that the form would have handled itself; any other (Escape, a
  // browser's own shortcut) goes on as it would.
  function IsHeldKey(event) {
    if (event.metaKey) return false;
    if (event.ctrlKey) return !event.altKey && event.key.toLowerCase() === "a";
    if (event.altKey) return event.code === "KeyC";
    return HeldKeys.has(KeyOf(event)) || isTyped(event.key);
  }

  function DoKey({ key, code, shift, ctrl, alt }) {
    const focused = document.activeElement;
    if (warningOpen()) {
      // Under the warning only its OK button takes keys.
      if (key === "Enter" || key === " " || key === "Escape") CloseCommaWarning();
      return;
    }
    if (alt && code === "KeyC") {
      Press();
    } else if (key === "Tab") {
      const next = TabOrder.indexOf(focused?.id) + (shift ? -1 : 1);
      if (next >= 0 && next < TabOrder.length) element(TabOrder[next]).focus();
    } else if (focused?.id === "Command1") {
      if (key === "Enter" || key === " ") Press();
    } else if (focused instanceof HTMLInputElement && ctrl) {
      focused.select();
    } else if (focused instanceof HTMLInputElement && CaretKeys.has(key)) {
      MoveCaret(focused, key, shift);
    } else if (isBox(focused)) {
      if (key === "Backspace" || key === "Delete") Delete(focused, key === "Delete");
      else if (isTyped(key)) TypeIntoBox(focused, key);
    }
  }

  function Replay(action) {
    const focused = document.activeElement;
    if (action.key !== undefined) {
      DoKey(action);
    } else if (warningOpen()) {
      // A modal warning: nothing else on the page can be reached.
    } else if (action.press) {
      Press();
    } else if (action.focus) {
      element(action.focus).focus();
    } else if (isBox(focused) && action.typed !== undefined) {
      TypeIntoBox(focused, action.typed);
    } else if (isBox(focused) && action.pasted !== undefined) {
      Replace(focused, action.pasted, focused.selectionStart, focused.selectionEnd);
    } else if (isBox(focused) && action.cut) {
      Replace(focused, "", focused.selectionStart, focused.selectionEnd);
    }
  }

  // --- Holding, while the module loads. Every listener is on the document,
  // capturing, so that it comes before the boxes' own handling.

  function Hold(event, action) {
    if (event.cancelable) event.preventDefault();
    held.push(action);
  }

  document.addEventListener("keydown", (event) => {
    if (state !== "loading" || !IsHeldKey(event)) return;
    Hold(event, { key: KeyOf(event), code: event.code, shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey });
  }, true);

  // Text that comes with no key of its own: a phone's keyboard, an input
  // method, a drop.
  document.addEventListener("beforeinput", (event) => {
    if (state !== "loading" || !isBox(event.target)) return;
    if (event.inputType.startsWith("insert")) {
      const text = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
      Hold(event, event.inputType === "insertFromDrop" ? { pasted: text } : { typed: text });
    } else if (event.inputType.startsWith("delete")) {
      const forward = event.inputType.includes("Forward");
      Hold(event, { key: forward ? "Delete" : "Backspace" });
    }
    if (!event.cancelable) undoRejected = Snapshot(event.target);
  }, true);

  document.addEventListener("paste", (event) => {
    if (state !== "loading" || !isBox(event.target)) return;
    Hold(event, { pasted: event.clipboardData?.getData("text/plain") ?? "" });
  }, true);

  // The clipboard takes the selection at once; taking it out of the box waits.
  document.addEventListener("cut", (event) => {
    if (state !== "loading" || !isBox(event.target)) return;
    const box = event.target;
    event.clipboardData?.setData("text/plain", box.value.slice(box.selectionStart, box.selectionEnd));
    Hold(event, { cut: true });
  }, true);

  // Once something is held, a click in a box waits its turn as well.
  document.addEventListener("mousedown", (event) => {
    if (state !== "loading" || held.length === 0 || !TabOrder.includes(event.target?.id)) return;
    Hold(event, { focus: event.target.id });
  }, true);

  document.addEventListener("click", (event) => {
    if (event.target?.closest?.("#Command1")) Press();
  });

  // --- The form with its reckoning there.

  document.addEventListener("beforeinput", (event) => {
    if (state !== "ready" || !isBox(event.target)) return;
    // A paste, a drop or a deletion is not typing and passes unjudged. Text
    // from an input method comes as a composition, or in WebKit as its
    // end (what it types for a character beyond any key).
    const typed = ["insertText", "insertCompositionText", "insertFromComposition"];
    if (!typed.includes(event.inputType)) return;
    const verdict = reckoning.JudgeTypedText(event.data ?? "");
    if (!verdict.accepted) {
      if (event.cancelable) event.preventDefault();
      else undoRejected = Snapshot(event.target);
    }
    if (verdict.showCommaWarning) ShowCommaWarning(event.target);
  });

  document.addEventListener("input", (event) => {
    if (!isBox(event.target)) return;
    const box = event.target;
    if (undoRejected) {
      box.value = undoRejected.value;
      box.setSelectionRange(undoRejected.start, undoRejected.end);
      undoRejected = null;
      return;
    }
    SetResult("");
  });

  // Alt+C presses the button from anywhere on the form, as its underlined C says.
  document.addEventListener("keydown", (event) => {
    if (state === "ready" && event.altKey && !event.ctrlKey && !event.metaKey && event.code === "KeyC" && !warningOpen()) {
      event.preventDefault();
      Press();
    }
  });

  document.addEventListener("DOMContentLoaded", () => {
    element("CommaWarning").addEventListener("close", ReturnFromCommaWarning);
  });

  function Ready(loaded) {
    reckoning = loaded;
    state = "ready";
    for (const action of held.splice(0)) Replay(action);
    document.documentElement.dataset.ready = "";
  }

  function Fail() {
    state = "failed";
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
  // The module and the script that starts it, both at once: the module's
  // download is most of the wait, and need not wait for the script's.
  // The build names the module by its contents here (web/assemble_site.mjs).
  const loaded = drawn.then(() => {
    const module = fetch("./gnomone.wasm");
    // A failed fetch is LoadReckoning's to report; unless reckoning.js
    // fails first, in which case nothing waits for the fetch.
    module.catch(() => {});
    return import("./reckoning.js").then(({ LoadReckoning }) => LoadReckoning(module));
  });
  const settled = Promise.all([loaded, parsed]).then(([loadedReckoning]) => Ready(loadedReckoning), () => parsed.then(Fail));

  // What a new build may take over without taking anything away.
  const FormIsEmpty = () => state !== "loading" && !warningOpen() &&
    ["Text1", "Text2", "Text3"].every((id) => element(id).value === "");
  // Without offline.js the form works on, only not offline. Its import
  // also fails in a page reloaded while it was on its way, in Firefox.
  settled.then(() => import("./offline.js")).then(({ KeepUpToDate }) => KeepUpToDate(FormIsEmpty),
    (error) => console.warn("Gnomone works on, but not offline:", error));
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The page's form, once its reckoning is there: each event of its controls
// wired to the reckoning, as the desktop window wires them; and what the user
// did while the reckoning loaded (main.js held it), done in order, where the
// user did it, so that the form ends as it would have with the reckoning
// there from the start.
import { CaretFromPoint, Delete, Insert, MoveCaret, SelectAll, Transpose } from "./box_editing.js";

const element = (id) => document.getElementById(id);
const isBox = (target) => target?.id === "Text1" || target?.id === "Text2";
const TabOrder = ["Text1", "Text2", "Command1", "Text3"];

// What a keyboard types, by a browser's name for the edit: a key, a phone
// keyboard's word or its correction, an input method's composition, or in
// WebKit its end (what it types for a character beyond any key). A paste, a
// drop or a deletion is not typing, and passes unjudged.
const Typed = new Set(["insertText", "insertReplacementText", "insertCompositionText", "insertFromComposition"]);

// Deletions by a browser's name for them: the unit, and whether forward.
const Deletions = {
  deleteContentBackward: ["character", false],
  deleteContentForward: ["character", true],
  deleteWordBackward: ["word", false],
  deleteWordForward: ["word", true],
  deleteSoftLineBackward: ["line", false],
  deleteHardLineBackward: ["line", false],
  deleteSoftLineForward: ["line", true],
  deleteHardLineForward: ["line", true],
};

let reckoning = null;

// A composition cannot be refused beforehand: a rejected one is taken back
// from its box as soon as it lands.
let takeBack = null;

const warning = () => element("CommaWarning");
let boxBeforeWarning = null;

function ShowCommaWarning(box) {
  boxBeforeWarning = box;
  warning().showModal();
}

// Back to the box that the warning spoke for, however it was closed.
function ReturnFromCommaWarning() {
  const box = boxBeforeWarning;
  boxBeforeWarning = null;
  box?.focus();
}

function CloseCommaWarning() {
  warning().close();
  ReturnFromCommaWarning();
}

function SetResult(text) {
  element("Text3").value = text;
  element("Announcement").textContent = text;
}

function Press() {
  SetResult(reckoning.ReckonAltitude(element("Text1").value, element("Text2").value));
}

function TypeInto(box, text) {
  const verdict = reckoning.JudgeTypedText(text);
  if (verdict.accepted) Insert(box, text, "insertText");
  if (verdict.showCommaWarning) ShowCommaWarning(box);
}

// --- What was held, done as the form would have done it then.

// A press of the pointer at x: a caption gives its box the focus, a control
// takes it, a box with the caret where the press was, and anywhere else the
// control that had it loses it.
function PointAt(target, x) {
  const control = target.closest?.("label")?.control ?? target.closest?.("input, button");
  if (!control) {
    document.activeElement?.blur();
    return;
  }
  control.focus();
  if (control === target.closest("input")) {
    const caret = CaretFromPoint(control, x);
    control.setSelectionRange(caret, caret);
  }
}

// Tab, as the keyboard moves the focus: into a box with all of it selected.
function Tab(backward) {
  const next = TabOrder.indexOf(document.activeElement?.id) + (backward ? -1 : 1);
  if (next < 0 || next >= TabOrder.length) return;
  const control = element(TabOrder[next]);
  control.focus();
  if (control instanceof HTMLInputElement) control.select();
}

// An edit that the browser was about to make in a box. A drag's edits are
// made where the drag was; the rest where the focus is.
function Edit({ edit, text, box }) {
  if (edit === "insertFromDrop") box.focus();
  if (edit === "deleteByDrag") {
    Delete(box, "selection", false);
    return;
  }
  const focused = document.activeElement;
  if (!isBox(focused)) return;
  if (Typed.has(edit)) {
    TypeInto(focused, text);
  } else if (edit === "insertTranspose") {
    Transpose(focused);
  } else if (edit.startsWith("insert")) {
    Insert(focused, text, edit);
  } else if (edit in Deletions) {
    Delete(focused, ...Deletions[edit]);
  } else {
    // A cut, or another deletion of what is selected; the line's takes all.
    if (edit === "deleteEntireSoftLine") SelectAll(focused);
    Delete(focused, "selection", false);
  }
}

// A key that a box or the button handles itself, where the focus is.
function Key(action) {
  const focused = document.activeElement;
  const input = focused instanceof HTMLInputElement;
  if (focused?.id === "Command1") {
    if (action.key === "Enter" || action.key === " ") Press();
  } else if (input && action.move) {
    MoveCaret(focused, action.move, action.forward, action.extend);
  } else if (input && action.selectAll) {
    SelectAll(focused);
  } else if (isBox(focused) && action.remove) {
    Delete(focused, action.remove, action.forward);
  } else if (isBox(focused) && [...(action.key ?? "")].length === 1) {
    TypeInto(focused, action.key);
  }
}

function Replay(action) {
  if (warning().open) {
    // A modal warning: only its OK button takes keys, and nothing else on
    // the page can be reached.
    if (action.key === "Enter" || action.key === " " || action.key === "Escape") CloseCommaWarning();
  } else if (action.pointer) {
    PointAt(action.pointer, action.x);
  } else if (action.press) {
    Press();
  } else if (action.tab) {
    Tab(action.tab === "backward");
  } else if (action.edit) {
    Edit(action);
  } else {
    Key(action);
  }
}

// --- The form's events.

function JudgeTyping(event) {
  if (!isBox(event.target) || !Typed.has(event.inputType)) return;
  // A correction may bring its text as a drop does.
  const verdict = reckoning.JudgeTypedText(event.data ?? event.dataTransfer?.getData("text/plain") ?? "");
  if (!verdict.accepted) {
    if (event.cancelable) event.preventDefault();
    else takeBack = { box: event.target, value: event.target.value, start: event.target.selectionStart, end: event.target.selectionEnd };
  }
  if (verdict.showCommaWarning) ShowCommaWarning(event.target);
}

// Every change of a length empties the result.
function Changed(event) {
  if (!isBox(event.target)) return;
  if (takeBack?.box === event.target) {
    event.target.value = takeBack.value;
    event.target.setSelectionRange(takeBack.start, takeBack.end);
    takeBack = null;
    return;
  }
  SetResult("");
}

// Alt+C presses the button from anywhere on the form, as its underlined C says.
function PressByMnemonic(event) {
  if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === "KeyC" && !warning().open) {
    event.preventDefault();
    Press();
  }
}

// Starts the form with its reckoning, then does what was held: the focus
// first goes back to where it was when the first action was held, since
// what moved it since is among what was held.
export function StartForm(loadedReckoning, held, focusAtFirstHold) {
  reckoning = loadedReckoning;
  document.addEventListener("beforeinput", JudgeTyping);
  document.addEventListener("input", Changed);
  document.addEventListener("keydown", PressByMnemonic);
  document.addEventListener("click", (event) => {
    if (event.target?.closest?.("#Command1")) Press();
  });
  // The warning closes by its OK or by Escape at once, and the focus goes
  // back then, before the next key: the browser tells of a close only
  // later, when the next keys may have gone elsewhere or another warning
  // may have opened. A close by other means (a phone's back gesture) is
  // told so, and leaves an open warning its box.
  element("CommaWarningOk").addEventListener("click", (event) => {
    event.preventDefault();
    CloseCommaWarning();
  });
  warning().addEventListener("keydown", (event) => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    CloseCommaWarning();
  });
  warning().addEventListener("close", () => {
    if (!warning().open) ReturnFromCommaWarning();
  });
  if (held.length === 0) return;
  if (focusAtFirstHold?.isConnected && focusAtFirstHold !== document.body) focusAtFirstHold.focus();
  else document.activeElement?.blur();
  for (const action of held) Replay(action);
}

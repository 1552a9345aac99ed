// The page's form: each event of its controls wired to the reckoning, as the
// desktop window wires them.
import { LoadReckoning } from "./reckoning.js";
import { ScaleToScreen } from "./scaling.js";
import { KeepUpToDate } from "./offline.js";

const Text1 = document.getElementById("Text1");
const Text2 = document.getElementById("Text2");
const Text3 = document.getElementById("Text3");
const Command1 = document.getElementById("Command1");
const Announcement = document.getElementById("Announcement");
const CommaWarning = document.getElementById("CommaWarning");

ScaleToScreen();
new ResizeObserver(() => ScaleToScreen()).observe(document.documentElement);

const reckoning = await LoadReckoning();

// Accepted only when FilterKey takes every UTF-16 unit, so that an emoji or a
// composed run of characters gets in whole or not at all.
function JudgeTypedText(text) {
  let accepted = true;
  let showCommaWarning = false;
  for (let i = 0; i < text.length; ++i) {
    const verdict = reckoning.FilterKey(text.charCodeAt(i));
    accepted = accepted && verdict.Code !== 0;
    showCommaWarning = showCommaWarning || verdict.ShowCommaWarning;
  }
  return { accepted, showCommaWarning };
}

let boxBeforeWarning = null;

function ShowCommaWarning(box) {
  boxBeforeWarning = box;
  CommaWarning.showModal();
}

CommaWarning.addEventListener("close", () => {
  boxBeforeWarning?.focus();
  boxBeforeWarning = null;
});

function SetResult(text) {
  Text3.value = text;
  Announcement.textContent = text;
}

for (const box of [Text1, Text2]) {
  // What a keyboard, a hardware one or a phone's, types into the box; a
  // paste, a drop or a deletion is not typing and passes unjudged.
  let undoRejected = null;
  box.addEventListener("beforeinput", (event) => {
    if (event.inputType !== "insertText" && event.inputType !== "insertCompositionText") return;
    const verdict = JudgeTypedText(event.data ?? "");
    if (!verdict.accepted) {
      if (event.cancelable) {
        event.preventDefault();
      } else {
        // A phone keyboard's composition cannot be refused beforehand;
        // its text is taken back as soon as it lands.
        undoRejected = { value: box.value, start: box.selectionStart, end: box.selectionEnd };
      }
    }
    if (verdict.showCommaWarning) ShowCommaWarning(box);
  });
  box.addEventListener("input", () => {
    if (undoRejected) {
      box.value = undoRejected.value;
      box.setSelectionRange(undoRejected.start, undoRejected.end);
      undoRejected = null;
      return;
    }
    SetResult("");
  });
}

Command1.addEventListener("click", () => SetResult(reckoning.ReckonAltitude(Text1.value, Text2.value)));

// Alt+C presses the button from anywhere on the form, as its underlined C says.
document.addEventListener("keydown", (event) => {
  if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === "KeyC" && !CommaWarning.open) {
    event.preventDefault();
    Command1.click();
  }
});

document.documentElement.dataset.ready = "";
KeepUpToDate();

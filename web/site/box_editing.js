// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A text box's own editing, done by hand: what a browser does to a box for
// a key or an edit, for those that the page held while its reckoning loaded
// and does afterwards. Each change is told with an input event, as the
// browser tells of its own.

// A word, as a browser's word moves and deletions find one in a number or
// a pasted text: letters and digits, with a point, comma or apostrophe
// inside them ("1.5", "l'ombra").
const Word = /[\p{L}\p{N}]+(?:[.,'’][\p{L}\p{N}]+)*/gu;

const IsHighSurrogate = (unit) => unit >= "\uD800" && unit <= "\uDBFF";
const IsLowSurrogate = (unit) => unit >= "\uDC00" && unit <= "\uDFFF";

// Where the caret goes from index by one unit ("character", "word" or
// "line"), forward or back. A box has a single line.
function Edge(text, index, unit, forward) {
  if (unit === "line") return forward ? text.length : 0;
  if (unit === "word") {
    const words = [...text.matchAll(Word)].map((word) => [word.index, word.index + word[0].length]);
    if (forward) return words.find(([, end]) => end > index)?.[1] ?? text.length;
    return words.reverse().find(([start]) => start < index)?.[0] ?? 0;
  }
  // A character is a code point: an emoji's two UTF-16 units go together.
  if (forward) {
    if (index >= text.length) return index;
    return IsHighSurrogate(text[index]) && IsLowSurrogate(text[index + 1] ?? "") ? index + 2 : index + 1;
  }
  if (index <= 0) return index;
  return IsLowSurrogate(text[index - 1]) && IsHighSurrogate(text[index - 2] ?? "") ? index - 2 : index - 1;
}

function Replace(box, text, start, end, inputType) {
  if (text === "" && start === end) return;
  box.setRangeText(text, start, end, "end");
  box.dispatchEvent(new InputEvent("input", { bubbles: true, inputType, data: text === "" ? null : text }));
}

// Puts text in place of the selection.
export function Insert(box, text, inputType) {
  Replace(box, text, box.selectionStart, box.selectionEnd, inputType);
}

// Takes out the selection, or, where there is none, what lies between the
// caret and the unit's edge.
export function Delete(box, unit, forward) {
  const { selectionStart: start, selectionEnd: end, value } = box;
  const inputType = forward ? "deleteContentForward" : "deleteContentBackward";
  if (start !== end || unit === "selection") Replace(box, "", start, end, inputType);
  else if (forward) Replace(box, "", start, Edge(value, end, unit, true), inputType);
  else Replace(box, "", Edge(value, start, unit, false), end, inputType);
}

// Moves the caret by a unit; extend stretches the selection instead, from
// where it was anchored.
export function MoveCaret(box, unit, forward, extend) {
  const { selectionStart: start, selectionEnd: end, value } = box;
  const backward = box.selectionDirection === "backward";
  const anchor = backward ? end : start;
  let caret = backward ? start : end;
  // An arrow on a selection goes to that side of it.
  if (!extend && start !== end && unit === "character") caret = forward ? end : start;
  else caret = Edge(value, caret, unit, forward);
  if (extend) {
    box.setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret), caret < anchor ? "backward" : "forward");
  } else {
    box.setSelectionRange(caret, caret);
  }
}

// Where a click at x, a point of the viewport, puts the caret: at the
// boundary between characters nearest to it, the box's text measured in its
// own font and aligned as the box aligns it.
export function CaretFromPoint(box, x) {
  const style = getComputedStyle(box);
  const context = document.createElement("canvas").getContext("2d");
  context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const { value } = box;
  const width = (end) => context.measureText(value.slice(0, end)).width;
  const paddingLeft = parseFloat(style.paddingLeft);
  const room = box.clientWidth - paddingLeft - parseFloat(style.paddingRight);
  const spare = Math.max(0, room - width(value.length));
  const shift = { right: spare, end: spare, center: spare / 2 }[style.textAlign] ?? 0;
  const along = x - box.getBoundingClientRect().left - box.clientLeft - paddingLeft - shift + box.scrollLeft;
  // The widths grow with the text: the first boundary at or past the point,
  // or the one before it, if nearer.
  let low = 0;
  let high = value.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (width(middle) < along) low = middle + 1;
    else high = middle;
  }
  let caret = low > 0 && along - width(low - 1) < width(low) - along ? low - 1 : low;
  // Never between an emoji's two units.
  if (IsLowSurrogate(value[caret] ?? "") && IsHighSurrogate(value[caret - 1] ?? "")) caret -= 1;
  return caret;
}

export function SelectAll(box) {
  box.select();
}

// The two characters on either side of the caret change places, or at the
// end the last two, and the caret goes on past them (macOS's Control+T).
export function Transpose(box) {
  const { selectionStart: start, selectionEnd: end, value } = box;
  if (start !== end || start === 0 || value.length < 2) return;
  const after = start === value.length ? start : start + 1;
  Replace(box, value[after - 1] + value[after - 2], after - 2, after, "insertTranspose");
}

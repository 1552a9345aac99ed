// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A chord as the tests write it, "Control+A" or "Shift+Tab": the modifiers
// held, in order, and the key pressed under them. A letter is the key a
// person presses, so it is small unless Shift is held.
export function SplitChord(chord) {
  const parts = chord.split("+");
  let key = parts.pop();
  if (key.length === 1 && !parts.includes("Shift")) key = key.toLowerCase();
  return { modifiers: parts, key };
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Turns what Qt reports of a keystroke into the characters a keyboard types,
// and judges them with the reckoning's JudgeTypedText.

#include "reckoning.h"

#include <QString>

class QKeyEvent;

// The characters a key press types: Ctrl with a letter types that letter's
// control code (Ctrl+V is 22), whatever text Qt attached to the event. Empty
// when the key types nothing: arrows, Home, Delete, Ctrl with another key.
QString TypedText(const QKeyEvent& event);

// The reckoning's verdict on the characters that a key press or an input
// method types.
TypedTextVerdict JudgeTypedText(const QString& text);

#pragma once

// Turns what Qt reports of a keystroke into the characters a keyboard types,
// and judges them, one UTF-16 unit at a time, with FilterKey.

#include <QString>

class QKeyEvent;

// The characters a key press types: Ctrl with a letter types that letter's
// control code (Ctrl+V is 22), whatever text Qt attached to the event. Empty
// when the key types nothing: arrows, Home, Delete, Ctrl with another key.
QString TypedText(const QKeyEvent& event);

struct TypedTextVerdict {
    bool Accepted;
    bool ShowCommaWarning;
};

// Accepted only when FilterKey takes every character, so that an emoji or a
// composed run of characters gets in whole or not at all.
TypedTextVerdict JudgeTypedText(const QString& text);

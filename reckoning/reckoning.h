// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The logic of Gnomone, with no window behind it. The window hands in the two
// texts the user typed (UTF-8) and gets back the Sun's altitude as a text such
// as "36° 52'"; it asks FilterKey about every character typed into an input
// box before the box takes it. Nothing here shows anything or keeps state.

#include <cstdint>
#include <string>
#include <string_view>

// The window's working values; ReckonAltitude writes the first five fields,
// the scaling at start writes ScaleFactor.
struct Form1Values {
    double ObjectHeight = 0.0;
    double ShadowLength = 0.0;
    double WholeDegrees = 0.0;
    double Minutes = 0.0;
    double Altitude = 0.0;
    double ScaleFactor = 0.0;
};

// What an input box does with a typed character: Code is the character to
// insert (0: insert nothing); ShowCommaWarning asks the window to tell the
// user to type a point instead.
struct KeyVerdict {
    std::int16_t Code;
    bool ShowCommaWarning;
};

// Shown in place of an altitude when the lengths have no ratio (both beyond
// the range of a double).
inline constexpr std::string_view UndefinedAltitudeText = "indeterminata";

std::string ReckonAltitude(std::string_view heightText, std::string_view shadowText, Form1Values& values);

// Reads the decimal number at the start of text, always with "." as the
// decimal separator; a text with no number reads as 0. Leading blanks and one
// sign are taken; an exponent is not ("1e5" reads as 1).
double ReadNumber(std::string_view text);

// Writes the whole degrees (a whole number) in full, however large, and the
// minutes rounded to a whole minute: "36° 52'".
std::string FormatAltitude(double wholeDegrees, double minutes);

KeyVerdict FilterKey(std::int16_t code);

// What a box does with a run of characters typed at once (a key, a phone
// keyboard's word, an input method's text), given as UTF-16 units.
struct TypedTextVerdict {
    bool Accepted;
    bool ShowCommaWarning;
};

// Accepted only when FilterKey takes every unit, so that an emoji or a
// composed run of characters gets in whole or not at all; the warning is due
// when any unit is a comma.
TypedTextVerdict JudgeTypedText(std::u16string_view text);

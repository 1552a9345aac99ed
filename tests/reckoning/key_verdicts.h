// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// What FilterKey must answer for every 16-bit key code, written out as
// labelled ranges rather than as a predicate, so that it cannot share a
// mistake with the code it judges. The reckoning tests and the fuzzer both
// judge FilterKey by it.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

struct KeyRange {
    int First;
    int Last;
    const char* Label;
    bool Accepted;
    bool Warns;
};

// In order, from the most negative code up: codes from U+8000 up arrive
// negative.
inline constexpr std::array<KeyRange, 10> KeyRanges{{
    {std::numeric_limits<std::int16_t>::min(), -1, "CharactersFromU8000Up", false, false},
    {0, 31, "ControlCharacters", true, false},
    {' ', '+', "SpaceToPlus", false, false},
    {',', ',', "Comma", false, true},
    {'-', '-', "Minus", false, false},
    {'.', '.', "Point", true, false},
    {'/', '/', "Slash", false, false},
    {'0', '9', "Digits", true, false},
    {':', 127, "ColonToDelete", false, false},
    {128, std::numeric_limits<std::int16_t>::max(), "AboveAscii", false, false},
}};

// Each range starts where the one before it ends, the first at the most
// negative code and the last at the largest: every code is in exactly one.
constexpr bool KeyRangesCoverEveryCodeOnce()
{
    int next = std::numeric_limits<std::int16_t>::min();
    for (const KeyRange& range : KeyRanges) {
        if (range.First != next || range.Last < range.First)
            return false;
        next = range.Last + 1;
    }
    return next == std::numeric_limits<std::int16_t>::max() + 1;
}
static_assert(KeyRangesCoverEveryCodeOnce());

inline const KeyRange& KeyRangeOf(int code)
{
    for (const KeyRange& range : KeyRanges) {
        if (code >= range.First && code <= range.Last)
            return range;
    }
    std::abort();
}

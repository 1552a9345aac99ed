// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

KeyVerdict FilterKey(std::int16_t code)
{
    // Codes from U+8000 up arrive negative; they are characters, not controls.
    const bool isControl = code >= 0 && code < 32;
    const bool isDigit = code >= '0' && code <= '9';
    const bool accepted = isControl || isDigit || code == '.';
    return {accepted ? code : std::int16_t{0}, code == ','};
}

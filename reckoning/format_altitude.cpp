// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

#include "rounding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gmp.h>

namespace {

// Appends a whole number in plain ASCII digits, whatever the locale, with at
// least minDigits digits after any sign.
void AppendWhole(std::string& text, double value, std::size_t minDigits)
{
    std::array<char, 320> digits{}; // 309 digits for the largest double, a sign, GMP's NUL
    char* const first = digits.data();
    const char* end = nullptr;
    if (std::fabs(value) < 1e18) {
        // Integer formatting is exact here, and fast; it writes -0 as "0".
        end = std::to_chars(first, first + digits.size(), static_cast<long long>(value)).ptr;
    } else {
        // GMP writes any integral double exactly. std::to_chars of a double
        // would too, but brings 120 KB of tables into the web module.
        mpz_t whole;
        mpz_init_set_d(whole, value);
        mpz_get_str(first, 10, whole);
        mpz_clear(whole);
        end = first + std::strlen(first);
    }
    const char* number = first;
    if (*number == '-') {
        text += '-';
        ++number;
    }
    const auto count = static_cast<std::size_t>(end - number);
    if (count < minDigits)
        text.append(minDigits - count, '0');
    text.append(number, end);
}

} // namespace

std::string FormatAltitude(double wholeDegrees, double minutes)
{
    if (!std::isfinite(wholeDegrees) || !std::isfinite(minutes))
        return std::string(UndefinedAltitudeText);
    std::string text;
    AppendWhole(text, wholeDegrees, 1);
    text += "\u00B0 ";
    // Halves away from zero is "half up" for the non-negative minutes of a
    // reckoning.
    AppendWhole(text, RoundHalfAwayFromZero(minutes), 2);
    text += '\'';
    return text;
}

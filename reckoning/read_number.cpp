// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

#include "decimal_to_double.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns pos itself when no digit stands there, and text.size() when the digits run to the end.
std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

double ReadNumber(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;

    bool negative = false;
    // The sign is kept apart because DecimalToDouble takes bare digits; "-0" gives -0.0, which
    // still equals 0.0 in ReckonAltitude's zero test.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t start = pos;
    const std::size_t integerEnd = SkipDigits(text, start);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = SkipDigits(text, end + 1);

    const std::string_view whole = text.substr(start, integerEnd - start);
    // For "12.5" integerEnd is 2 and end is 4, so one character is taken from position 3. For "5."
    // the length is 0 and the start is at most text.size(), which substr allows.
    const std::string_view fraction = end > integerEnd ? text.substr(integerEnd + 1, end - integerEnd - 1) : "";
    const double value = DecimalToDouble(whole, fraction);
    return negative ? -value : value;
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to the reckoning and checks what must hold for any
// input, not only that nothing crashes. The bytes up to the first newline are
// the height, the rest the shadow; the first two bytes also make a key code,
// judged by the same table of ranges as in the reckoning tests.
#include "key_verdicts.h"
#include "reckoning.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// "-?[0-9]+° [0-5][0-9]'" with the degrees from -90 to 90.
bool IsResultText(const std::string& text)
{
    if (text.empty())
        return false;
    std::size_t pos = text[0] == '-' ? 1 : 0;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    const std::size_t digits = pos - digitsStart;
    if (digits == 0 || digits > 2 || (digits > 1 && text[digitsStart] == '0'))
        return false;
    const int degrees = std::atoi(text.substr(digitsStart, digits).c_str());
    if (degrees > 90 || (text[0] == '-' && degrees == 0))
        return false;
    const std::string_view rest(text.data() + pos, text.size() - pos);
    return rest.size() == 6 && rest.substr(0, 3) == "\u00B0 " && rest[3] >= '0' && rest[3] <= '5' && rest[4] >= '0' &&
           rest[4] <= '9' && rest[5] == '\'';
}

// The longest start of text made of digits with at most one point.
std::string_view LeadingDecimal(std::string_view text)
{
    std::size_t end = 0;
    bool point = false;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    return text.substr(0, end);
}

// ReadNumber rounds by its own means, with work bounded whatever the length
// of the digits; it must agree with the C++ library's reading to the bit.
void RequireReadAsTheLibraryReads(std::string_view input)
{
    const std::string_view digits = LeadingDecimal(input);
    double expected = 0.0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), expected, std::chars_format::fixed);
    if (result.ec == std::errc() && result.ptr == digits.data() + digits.size())
        Require(ReadNumber(digits) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view height = input.substr(0, newline);
    const std::string_view shadow = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    const double number = ReadNumber(input);
    Require(!std::isnan(number));
    RequireReadAsTheLibraryReads(input);

    Form1Values values{};
    const std::string text = ReckonAltitude(height, shadow, values);
    Require(text == ReckonAltitude(height, shadow, values));
    if (std::isfinite(values.Altitude)) {
        Require(IsResultText(text));
        Require(values.Altitude >= -90.0 && values.Altitude <= 90.0);
        Require(values.WholeDegrees == std::floor(values.WholeDegrees));
        Require(values.Minutes >= 0.0 && values.Minutes < 59.5);
        Require(values.ShadowLength != 0.0);
    } else {
        Require(text == UndefinedAltitudeText);
    }

    if (size >= 2) {
        std::int16_t code;
        std::memcpy(&code, data, sizeof code);
        const KeyVerdict verdict = FilterKey(code);
        const KeyRange& expected = KeyRangeOf(code);
        Require(verdict.Code == (expected.Accepted ? code : 0));
        Require(verdict.ShowCommaWarning == expected.Warns);
    }
    return 0;
}

#include "reckoning.h"

#include "rounding.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Appends an integral double in plain ASCII digits, whatever the locale, with
// at least minDigits digits after any sign.
void AppendWhole(std::string& text, double value, std::size_t minDigits)
{
    // Without this, negative zero would be written "-0".
    if (value == 0.0)
        value = 0.0;
    std::array<char, 320> digits{}; // the largest double has 309 digits
    char* const first = digits.data();
    char* const limit = first + digits.size();
    // Integer formatting is several times faster than that of a double, and
    // exact for every integral value in range.
    const bool fitsInteger = std::fabs(value) < 1e18 && value == std::trunc(value);
    const char* const end = fitsInteger ? std::to_chars(first, limit, static_cast<long long>(value)).ptr
                                        : std::to_chars(first, limit, value, std::chars_format::fixed, 0).ptr;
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

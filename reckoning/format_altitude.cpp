#include "reckoning.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Writes an integral double with plain ASCII digits, whatever the locale, and
// at least minDigits digits after any sign.
std::string WriteWhole(double value, std::size_t minDigits)
{
    // Without this, negative zero would be written "-0".
    if (value == 0.0)
        value = 0.0;
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 0);
    std::string text(buffer.data(), result.ptr);
    const std::size_t signLength = value < 0.0 ? 1 : 0;
    if (text.size() - signLength < minDigits)
        text.insert(signLength, minDigits - (text.size() - signLength), '0');
    return text;
}

} // namespace

std::string FormatAltitude(double wholeDegrees, double minutes)
{
    if (!std::isfinite(wholeDegrees) || !std::isfinite(minutes))
        return std::string(UndefinedAltitudeText);
    // std::round takes halves away from zero, which for the non-negative
    // minutes of a reckoning is "half up" on the exact value.
    return WriteWhole(wholeDegrees, 1) + "\u00B0 " + WriteWhole(std::round(minutes), 2) + "'";
}

#include "reckoning.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t start = pos;
    const std::size_t integerEnd = SkipDigits(text, start);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = SkipDigits(text, end + 1);

    const std::size_t fractionDigits = end > integerEnd ? end - integerEnd - 1 : 0;
    if (integerEnd == start && fractionDigits == 0)
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large rounds to infinity and too small to zero, as any other
        // rounding to the nearest double would.
        bool hasWholePart = false;
        for (std::size_t i = start; i < integerEnd; ++i)
            hasWholePart = hasWholePart || text[i] != '0';
        value = hasWholePart ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

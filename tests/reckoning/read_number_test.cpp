// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Checks how ReadNumber turns text into a double: it takes the number the text begins with,
// ignores what follows, and gives 0 where no number begins. One parameterized test serves three
// tables, for plain typed forms, for signs, blanks and foreign text, and for very long digit
// strings. Separate tests cover overflow, underflow and texts of a million characters. Results are
// mostly compared for exact equality, so the tests demand correct rounding and not just closeness.
struct ReadCase {
    const char* label;
    std::string text;
    double expected;
};

// Printing the label keeps the parameter short in the test output, where some texts run to a
// million digits.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class ReadNumberTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTable, ReadsTheLeadingNumber)
{
    const ReadCase& c = GetParam();
    // Exact comparison is meant: a result one ulp off fails.
    EXPECT_EQ(ReadNumber(c.text), c.expected) << "text: \"" << c.text << '"';
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

// 9007199254740993 is 2^53 + 1, halfway between the doubles ...992 and ...994, and the tie goes to
// the even one, ...992. A second point ends the number, so "1..2" is "1." and reads as 1. A lone
// point has no digit on either side and reads as 0.
INSTANTIATE_TEST_SUITE_P(TypedForms, ReadNumberTable,
                         testing::Values(ReadCase{"Empty", "", 0.0}, ReadCase{"Whole", "12", 12.0},
                                         ReadCase{"Decimal", "12.5", 12.5}, ReadCase{"TrailingPoint", "12.", 12.0},
                                         ReadCase{"LeadingPoint", ".5", 0.5}, ReadCase{"LonePoint", ".", 0.0},
                                         ReadCase{"LeadingZeros", "007", 7.0},
                                         ReadCase{"SecondPointEnds", "1.2.3", 1.2},
                                         ReadCase{"DoublePoint", "1..2", 1.0},
                                         ReadCase{"RoundsCorrectly", "9007199254740993", 9007199254740992.0},
                                         ReadCase{"DecimalRoundsCorrectly", "0.1", 0.1}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// The C library's strtod would read 1e5 as 100000, 0x1A as 26, and inf and nan as special values;
// here reading stops at the first letter, which leaves 1, 0, 0 and 0. Blanks may come before the
// sign but not after it, and only one sign is taken.
INSTANTIATE_TEST_SUITE_P(PastedForms, ReadNumberTable,
                         testing::Values(ReadCase{"NegativeSign", "-1", -1.0}, ReadCase{"PlusSign", "+2.5", 2.5},
                                         ReadCase{"LeadingBlanks", " \t 3", 3.0}, ReadCase{"TrailingText", "4 m", 4.0},
                                         ReadCase{"NegativeLeadingPoint", "-.5", -0.5}, ReadCase{"SignAlone", "-", 0.0},
                                         ReadCase{"SignAndPoint", "-.", 0.0}, ReadCase{"TwoSigns", "--1", 0.0},
                                         ReadCase{"BlankAfterSign", "- 1", 0.0},
                                         ReadCase{"CommaIsNoSeparator", "1,5", 1.0}, ReadCase{"NoExponent", "1e5", 1.0},
                                         ReadCase{"NoHexadecimal", "0x1A", 0.0}, ReadCase{"NoInfinity", "inf", 0.0},
                                         ReadCase{"NoInfinityWord", "infinity", 0.0}, ReadCase{"NoNan", "nan", 0.0},
                                         ReadCase{"Letters", "abc", 0.0},
                                         ReadCase{"FullWidthDigits", "\uFF11\uFF12", 0.0},
                                         ReadCase{"DegreeSign", "\u00B0", 0.0}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// Overflow gives an infinity, not an error or the largest double, and the sign is kept. The
// largest double is about 1.8e308, so 1 followed by 309 zeros, or 1e309, is the first power of ten
// beyond it.
TEST(ReadNumber, NumberBeyondDoubleReadsAsInfinityWithItsSign)
{
    const std::string nines(400, '9');
    EXPECT_EQ(ReadNumber(nines), Infinity);
    EXPECT_EQ(ReadNumber("-" + nines), -Infinity);
    EXPECT_EQ(ReadNumber("1" + std::string(309, '0')), Infinity);
}

// The value is 1e-401, far below half the smallest subnormal of about 4.9e-324, so the nearest
// double is 0.
TEST(ReadNumber, NumberBelowDoubleReadsAsZero)
{
    EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
    // Zeros before the point have no weight and must not shift the scale of the digits after it.
    EXPECT_EQ(ReadNumber("0000." + std::string(400, '0') + "1"), 0.0);
}

// Beyond the hundreds of digits that decide any rounding, only whether a
// nonzero digit follows still counts.
INSTANTIATE_TEST_SUITE_P(
    LongForms, ReadNumberTable,
    testing::Values(ReadCase{"TieRoundsToEven", "9007199254740993.000000000000000000000", 9007199254740992.0},
                    ReadCase{"FarDigitBreaksTie", "9007199254740993." + std::string(900, '0') + "1",
                             9007199254740994.0},
                    ReadCase{"FarZerosKeepTie", "9007199254740993." + std::string(900, '0'), 9007199254740992.0},
                    ReadCase{"OneAfterMillionZeros", "1." + std::string(1'000'000, '0') + "1", 1.0},
                    ReadCase{"SmallestSubnormal", "0." + std::string(323, '0') + "5", 4.9406564584124654e-324},
                    ReadCase{"BelowHalfSubnormal", "0." + std::string(323, '0') + "24", 0.0},
                    ReadCase{"LargestDouble", "17976931348623157" + std::string(292, '0'), 1.7976931348623157e308}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// Guards against a limit on length that changes the value, and against recursion or buffers that
// do not stand a very long text.
TEST(ReadNumber, MillionDigitsRead)
{
    const std::string digits = "1." + std::string(1'000'000, '5');
    EXPECT_DOUBLE_EQ(ReadNumber(digits), 1.5555555555555556);
    // Leading zeros are not significant: were they counted towards a limit on digits, the 42 at
    // the end would be lost.
    EXPECT_EQ(ReadNumber(std::string(1'000'000, '0') + "42"), 42.0);
    // The second point already ends the number, before any digit was seen.
    EXPECT_EQ(ReadNumber(std::string(1'000'000, '.')), 0.0);
}

} // namespace

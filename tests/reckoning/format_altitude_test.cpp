// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Pins down the exact text that FormatAltitude writes for a pair of whole degrees and minutes.
// Each case carries both numbers and the expected string, and one parameterized test compares them
// for every case in the table. The cases cover the rounding of minutes, the sign of the degrees,
// degrees too large for a 64-bit integer, and input that is no finite number. The labels become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
struct FormatCase {
    const char* label;
    double wholeDegrees;
    double minutes;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

class FormatAltitudeTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatAltitudeTable, WritesDegreesAndMinutes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatAltitude(c.wholeDegrees, c.minutes), c.expected);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// 32.5 must give 33, where rounding halves to even would give 32; 33.5 gives 34 either way. Adding
// 0.5 to 0.49999999999999994 yields 1.0 in double arithmetic, so rounding by floor(x + 0.5) would
// write 01. The value 999999999999999872 is the last double below 1e18, as doubles there lie 128
// apart. 1e20 is past the range of long long, about 9.2e18, yet every digit must appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatAltitudeTable,
    testing::Values(
        FormatCase{"Plain", 36.0, 52.19, "36\u00B0 52'"}, FormatCase{"LeadingZeroMinutes", 53.0, 7.6, "53\u00B0 08'"},
        FormatCase{"HalfRoundsUp", 12.0, 32.5, "12\u00B0 33'"},
        FormatCase{"AnotherHalfRoundsUp", 26.0, 33.5, "26\u00B0 34'"},
        FormatCase{"JustBelowHalfRoundsDown", 5.0, 0.49999999999999994, "5\u00B0 00'"},
        FormatCase{"BelowCarryShowsFiftyNine", 12.0, 59.4, "12\u00B0 59'"},
        FormatCase{"NegativeDegrees", -31.0, 30.0, "-31\u00B0 30'"},
        FormatCase{"NegativeZeroDegrees", -0.0, 0.0, "0\u00B0 00'"}, FormatCase{"Zenith", 90.0, 0.0, "90\u00B0 00'"},
        FormatCase{"DegreesBeyondLongLongInFull", 1e20, 0.0, "100000000000000000000\u00B0 00'"},
        FormatCase{"NegativeDegreesBeyondLongLong", -1e20, 5.0, "-100000000000000000000\u00B0 05'"},
        FormatCase{"LastWholeDegreesBelowTenToTheEighteen", 999999999999999872.0, 0.0, "999999999999999872\u00B0 00'"},
        FormatCase{"TenToTheEighteenInFull", 1e18, 0.0, "1000000000000000000\u00B0 00'"},
        FormatCase{"LargestDoubleInFull", std::numeric_limits<double>::max(), 0.0,
                   "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
                   "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
                   "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
                   "168738177180919299881250404026184124858368\u00B0 00'"},
        FormatCase{"NoNumberForNaN", NaN, NaN, "indeterminata"},
        FormatCase{"NoNumberForInfinity", Infinity, 0.0, "indeterminata"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

} // namespace

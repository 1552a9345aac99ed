// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// More digits than any double can hold.
const std::string BeyondDouble(400, '9');

// The lengths are C strings as a user would enter them. Cases that point into BeyondDouble rely on
// it living as long as the program.
struct ReckoningCase {
    const char* label;
    const char* height;
    const char* shadow;
    const char* expected;
};

void PrintTo(const ReckoningCase& c, std::ostream* os) { *os << c.label; }

class ReckonAltitudeTable : public testing::TestWithParam<ReckoningCase> {};

// Only the returned text is checked here; what is written to the values has its own tests below.
TEST_P(ReckonAltitudeTable, GivesTheExpectedText)
{
    const ReckoningCase& c = GetParam();
    Form1Values values{};
    EXPECT_EQ(ReckonAltitude(c.height, c.shadow, values), c.expected);
}

// Minutes from 59.5 up carry into the degrees: 8 over 5 is 57.9946°, or 57° and 59.68 minutes,
// which becomes 58° 00', while 9 over 10 leaves 59.2 minutes and stays at 41° 59'. The tiny
// negative height floors to -1° and 60 minutes, and the carry brings it to 0° 00'. Two lengths
// beyond double are both infinite, and infinity over infinity is NaN, hence the word in place of a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReckonAltitudeTable,
    testing::Values(
        ReckoningCase{"EqualLengths", "1", "1", "45\u00B0 00'"},
        ReckoningCase{"ThreeOverFour", "3", "4", "36\u00B0 52'"},
        ReckoningCase{"MinutesBelowTenGetLeadingZero", "4", "3", "53\u00B0 08'"},
        ReckoningCase{"MinutesRoundToNearest", "1", "2", "26\u00B0 34'"},
        ReckoningCase{"MinutesNearSixtyBelowCarry", "9", "10", "41\u00B0 59'"},
        ReckoningCase{"MinutesJustUnderCarry", "17", "21", "38\u00B0 59'"},
        ReckoningCase{"MinutesAboveCarryGoToDegrees", "8", "5", "58\u00B0 00'"},
        ReckoningCase{"ShadowOfZeroGivesZenith", "5", "0", "90\u00B0 00'"},
        ReckoningCase{"BothEmpty", "", "", "0\u00B0 00'"},
        // Minutes come out exactly 59.5 here, and 59.5 itself carries.
        ReckoningCase{"MinutesOfExactlyCarryThresholdCarry", "0.03477514876271054", "1", "2\u00B0 00'"},
        // Multiplying by a folded 180/pi would give 0° 01' here.
        ReckoningCase{"DegreesTakenInTheOrderTimes180ThenOverPi", "0.0004363323406890893", "1", "0\u00B0 02'"},
        // The minutes come out exactly 22.5 only with the correctly rounded
        // arctangent; Windows' own gives 22.4999999999991 and 80° 22'.
        ReckoningCase{"ArctangentRoundedCorrectly", "5.8967066500877", "1", "80\u00B0 23'"},
        ReckoningCase{"NegativeHeightGivesNegativeAltitude", "-1", "1", "-45\u00B0 00'"},
        ReckoningCase{"NegativeShadowCountsThroughTheQuotient", "1", "-1", "-45\u00B0 00'"},
        ReckoningCase{"NegativeZeroHeightIsNoSign", "-0", "3", "0\u00B0 00'"},
        ReckoningCase{"TinyNegativeAltitudeCarriesToZero", "-0.0000000000000001", "1", "0\u00B0 00'"},
        ReckoningCase{"SecondPointEndsTheNumber", "1.2.3", "1", "50\u00B0 12'"},
        ReckoningCase{"CommaIsNoDecimalSeparator", "1,5", "1", "45\u00B0 00'"},
        ReckoningCase{"HeightBeyondDoubleGivesZenith", BeyondDouble.c_str(), "3", "90\u00B0 00'"},
        ReckoningCase{"ShadowBeyondDoubleGivesHorizon", "3", BeyondDouble.c_str(), "0\u00B0 00'"},
        ReckoningCase{"BothBeyondDoubleHaveNoRatio", BeyondDouble.c_str(), BeyondDouble.c_str(), "indeterminata"}),
    [](const testing::TestParamInfo<ReckoningCase>& info) { return std::string(info.param.label); });

// The scale factor is set to a value of its own beforehand, so that a reckoning that reset or
// overwrote it would show.
TEST(ReckonAltitude, WritesTheFirstFiveFieldsAndLeavesScaleFactor)
{
    Form1Values values{};
    values.ScaleFactor = 1.25;
    ReckonAltitude("3", "4", values);
    EXPECT_EQ(values.ObjectHeight, 3.0);
    EXPECT_EQ(values.ShadowLength, 4.0);
    EXPECT_DOUBLE_EQ(values.Altitude, 36.86989764584402);
    EXPECT_EQ(values.WholeDegrees, 36.0);
    // 0.86989764584402 of a degree times 60 is 52.1939: the minutes are stored with their
    // fraction, and only the text rounds them to 52.
    EXPECT_NEAR(values.Minutes, 52.19, 0.01);
    EXPECT_EQ(values.ScaleFactor, 1.25);
}

// Empty text reads as 0, and a shadow of 0 is replaced by 1e-10 before the division. Without that,
// 0 over 0 would be NaN; with it, an empty form gives an altitude of 0. The replacement is what
// the values keep.
TEST(ReckonAltitude, ShadowOfZeroCountsAsTinyLength)
{
    Form1Values values{};
    ReckonAltitude("", "", values);
    EXPECT_EQ(values.ShadowLength, 1e-10);
    EXPECT_EQ(values.ObjectHeight, 0.0);
    EXPECT_EQ(values.Altitude, 0.0);
}

// The carry changes the whole degrees and the minutes but not the altitude itself, which keeps its
// unrounded 57.9946.
TEST(ReckonAltitude, CarryLeavesZeroMinutesAndNextDegree)
{
    Form1Values values{};
    ReckonAltitude("8", "5", values);
    EXPECT_EQ(values.WholeDegrees, 58.0);
    EXPECT_EQ(values.Minutes, 0.0);
    EXPECT_LT(values.Altitude, 58.0);
}

// Degrees are rounded down, not towards zero, so the minutes are never negative: -30.5° is -31°
// plus 30 minutes. The text is therefore to be read as a sum, not as a negative angle of 31.5°.
TEST(ReckonAltitude, NegativeAltitudeTakesFloorDegreesAndCountsMinutesUp)
{
    // tan(-30.5°) as a ratio of lengths.
    Form1Values values{};
    EXPECT_EQ(ReckonAltitude("-0.58904501642055", "1", values), "-31\u00B0 30'");
    EXPECT_EQ(values.WholeDegrees, -31.0);
    // The ratio is given to 14 digits only, so the minutes come out near 30 and not exactly on it.
    EXPECT_NEAR(values.Minutes, 30.0, 1e-6);
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "screen_scaling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Twips at 96 dots per inch, 15 to the pixel.
constexpr double PixelsHigh(int pixels) { return pixels * 15.0; }

struct ScreenCase {
    const char* label;
    int screenPixelsHigh;
    double factor;
    ControlMetrics text1;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ScreenCase;
// without it a failure would print the struct's bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.label; }

class ScreenScalingTable : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenScalingTable, ScalesText1ByTheScreensHeight)
{
    const ScreenCase& c = GetParam();
    // The function takes twips: 600 pixels go in as 9000 and give 600 / 768 = 0.78125.
    const double factor = ScaleFactorFor(PixelsHigh(c.screenPixelsHigh));
    // Exact comparison holds because the factors, such as 0.78125 = 25/32 and 1.40625 = 45/32, and
    // the products expected below have exact binary values. A case with another height may need a
    // tolerance.
    EXPECT_EQ(factor, c.factor);
    const ControlMetrics scaled = ScaledControl({18.0f, 495.0f, 1455.0f, 600.0f, 360.0f}, factor);
    EXPECT_EQ(scaled.FontSize, c.text1.FontSize);
    EXPECT_EQ(scaled.Height, c.text1.Height);
    EXPECT_EQ(scaled.Width, c.text1.Width);
    EXPECT_EQ(scaled.Top, c.text1.Top);
    EXPECT_EQ(scaled.Left, c.text1.Left);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenScalingTable,
    testing::Values(
        ScreenCase{"DesignHeightLeavesAllAsItIs", 768, 1.0, {18.0f, 495.0f, 1455.0f, 600.0f, 360.0f}},
        ScreenCase{"SmallerScreenShrinks", 600, 600.0 / 768.0, {14.0625f, 386.71875f, 1136.71875f, 468.75f, 281.25f}},
        ScreenCase{"LargerScreenGrows", 960, 1.25, {22.5f, 618.75f, 1818.75f, 750.0f, 450.0f}},
        // 2160 device pixels at a device pixel ratio of 2.
        ScreenCase{"HighDensityScreenByItsLogicalHeight",
                   1080,
                   1.40625,
                   {25.3125f, 696.09375f, 2046.09375f, 843.75f, 506.25f}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.label); });

// The start is half of what the window leaves of the screen: (15360 - 4740) / 2 = 5310. It is not
// held at zero, so (9000 - 10000) / 2 gives -500.
TEST(ScreenScaling, CentresTheOuterFrame)
{
    EXPECT_EQ(CentredStart(15360.0f, 4740.0f), 5310.0f);
    EXPECT_EQ(CentredStart(11520.0f, 11520.0f), 0.0f);
    // A window larger than the screen starts before it, evenly on both sides.
    EXPECT_EQ(CentredStart(9000.0f, 10000.0f), -500.0f);
}

} // namespace

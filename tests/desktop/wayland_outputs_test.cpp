// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "wayland_outputs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how a screen's geometry as Qt was told it is corrected from the compositor's list of
// outputs. Each case gives both to one function and compares the rectangle it returns, with no
// compositor running.
struct ScreenCase {
    const char* Label;
    QRect ToldByQt;
    std::vector<WaylandOutput> Outputs;
    QRect Expected;
};

class LogicalScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(LogicalScreen, IsTheModeOverTheScaleOnlyWhereQtWasToldTheMode)
{
    const ScreenCase& c = GetParam();
    EXPECT_EQ(LogicalScreenGeometry(c.ToldByQt, c.Outputs), c.Expected);
}

const QRect Uhd(0, 0, 3840, 2160);

// The told rectangle must match an output in both position and mode before its size is divided:
// 3840x2160 at scale 2 becomes 1920x1080, and the second monitor keeps its start at 1920. KdeAt200
// differs in size and MonitorNotListed in position, so both stay as told.
INSTANTIATE_TEST_SUITE_P(
    Monitors, LogicalScreen,
    testing::Values(
        ScreenCase{"GnomeAt200InTheMonitorsPixels", Uhd, {{{0, 0}, {3840, 2160}, 2}}, {0, 0, 1920, 1080}},
        ScreenCase{"GnomeAt300", Uhd, {{{0, 0}, {3840, 2160}, 3}}, {0, 0, 1280, 720}},
        ScreenCase{"GnomeAt100", Uhd, {{{0, 0}, {3840, 2160}, 1}}, Uhd},
        ScreenCase{"KdeAt200InLogicalPixels", {0, 0, 1920, 1080}, {{{0, 0}, {3840, 2160}, 2}}, {0, 0, 1920, 1080}},
        ScreenCase{"GnomeAt150InLogicalPixels", {0, 0, 2560, 1440}, {{{0, 0}, {3840, 2160}, 2}}, {0, 0, 2560, 1440}},
        ScreenCase{"SecondOfTwoMonitorsAt200",
                   {1920, 0, 3840, 2160},
                   {{{0, 0}, {1920, 1080}, 1}, {{1920, 0}, {3840, 2160}, 2}},
                   {1920, 0, 1920, 1080}},
        ScreenCase{"MonitorNotListed", {1920, 0, 3840, 2160}, {{{0, 0}, {3840, 2160}, 2}}, {1920, 0, 3840, 2160}},
        ScreenCase{"NoCompositor", Uhd, {}, Uhd}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.Label; });

} // namespace

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "reckoning.h"

#include "correctly_rounded_atan.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double ZeroShadowSubstitute = 1e-10;
constexpr double MinutesCarryThreshold = 59.5;

} // namespace

std::string ReckonAltitude(std::string_view heightText, std::string_view shadowText, Form1Values& values)
{
    values.ObjectHeight = ReadNumber(heightText);
    values.ShadowLength = ReadNumber(shadowText);
    if (values.ShadowLength == 0.0)
        values.ShadowLength = ZeroShadowSubstitute;

    // Each operation rounds to double in this order; folding 180/pi into one
    // constant moves some results across a minute boundary.
    values.Altitude = (180.0 * CorrectlyRoundedAtan(values.ObjectHeight / values.ShadowLength)) / std::numbers::pi;

    values.WholeDegrees = std::floor(values.Altitude);
    values.Minutes = (values.Altitude - values.WholeDegrees) * 60.0;
    // Minutes are shown rounded, so from 59.5 on they would read as 60.
    if (values.Minutes >= MinutesCarryThreshold) {
        values.Minutes = 0.0;
        values.WholeDegrees = values.WholeDegrees + 1.0;
    }
    return FormatAltitude(values.WholeDegrees, values.Minutes);
}

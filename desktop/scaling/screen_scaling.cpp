// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "screen_scaling.h"

// Fits design measures to the actual screen: one factor, taken from the height, multiplies sizes
// and positions alike, so proportions hold.
double ScaleFactorFor(double screenHeight) { return screenHeight / DesignScreenHeight; }

float Scaled(float value, double scaleFactor) { return static_cast<float>(static_cast<double>(value) * scaleFactor); }

// Negative when the window is longer than the screen: 100 and 120 give -10.
float CentredStart(float screenLength, float outerLength) { return (screenLength - outerLength) / 2.0f; }

ControlMetrics ScaledControl(const ControlMetrics& control, double scaleFactor)
{
    return {Scaled(control.FontSize, scaleFactor), Scaled(control.Height, scaleFactor),
            Scaled(control.Width, scaleFactor), Scaled(control.Top, scaleFactor), Scaled(control.Left, scaleFactor)};
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The arithmetic of fitting the window to the screen at start, apart from any
// toolkit: one factor, the screen's height over the height the window was
// designed for, scales every length and font size, and the window is then
// centred. Lengths are in twips and font sizes in points, read and written as
// 32-bit floats with the product taken in double.

inline constexpr double DesignScreenHeight = 11520.0;

double ScaleFactorFor(double screenHeight);

float Scaled(float value, double scaleFactor);

// Where a window of outerLength starts so that it sits in the middle of
// screenLength.
float CentredStart(float screenLength, float outerLength);

struct ControlMetrics {
    float FontSize;
    float Height;
    float Width;
    float Top;
    float Left;
};

ControlMetrics ScaledControl(const ControlMetrics& control, double scaleFactor);

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The window's geometry is given in twips, 1440 to the inch; Qt places
// widgets in logical pixels, so every length crosses here.

inline constexpr double TwipsPerInch = 1440.0;

int TwipsToPixels(double twips, double dotsPerInch);
// Pixels may be fractions: a window system that draws at twice the logical
// pixels can tell a frame of an odd number of its own.
double PixelsToTwips(double pixels, double dotsPerInch);

// Lengths on one screen, read from the toolkit as 32-bit floats in twips and
// handed back in pixels.
class TwipsOnScreen {
public:
    explicit TwipsOnScreen(double dotsPerInch) : dotsPerInch_(dotsPerInch) {}
    float Twips(double pixels) const { return static_cast<float>(PixelsToTwips(pixels, dotsPerInch_)); }
    int Pixels(float twips) const { return TwipsToPixels(twips, dotsPerInch_); }

private:
    double dotsPerInch_;
};

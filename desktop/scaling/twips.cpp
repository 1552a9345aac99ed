// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "twips.h"

#include "rounding.h"

// Converts between twips and pixels; only the way to pixels rounds: 100 twips at 96 dpi, 6.67,
// give 7.
int TwipsToPixels(double twips, double dotsPerInch)
{
    return static_cast<int>(RoundHalfAwayFromZero(twips * dotsPerInch / TwipsPerInch));
}

double PixelsToTwips(double pixels, double dotsPerInch) { return pixels * TwipsPerInch / dotsPerInch; }

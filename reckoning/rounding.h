// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Rounding to a whole number that gives the same bits on every platform. The
// C runtimes differ here: MinGW's round() takes 0.49999999999999994 to 1,
// where glibc's gives 0. floor() is exact everywhere, and so is the
// subtraction below, since x - floor(x) is representable for every double.

#include <cmath>

// Halves go away from zero, as std::round's are meant to.
inline double RoundHalfAwayFromZero(double x)
{
    const double magnitude = std::fabs(x);
    const double below = std::floor(magnitude);
    const double rounded = magnitude - below >= 0.5 ? below + 1.0 : below;
    return std::copysign(rounded, x);
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "correctly_rounded_atan.h"

#include <cmath>

#include <mpfr.h>

double CorrectlyRoundedAtan(double x)
{
    // Below 2^-27 the arctangent is x - x³/3 + ..., whose departure from x is
    // under a third of 2^-54 of x: less than half a unit in the last place,
    // so x itself is the nearest double. This covers zero and the subnormal
    // numbers, whose results MPFR would otherwise round twice.
    if (!(std::fabs(x) >= 0x1p-27))
        return x; // NaN too
    // MPFR rounds correctly by construction; 53 bits is a double's precision,
    // and every double converts exactly.
    mpfr_t argument, result;
    mpfr_init2(argument, 53);
    mpfr_init2(result, 53);
    mpfr_set_d(argument, x, MPFR_RNDN);
    mpfr_atan(result, argument, MPFR_RNDN);
    const double atan = mpfr_get_d(result, MPFR_RNDN);
    mpfr_clear(result);
    mpfr_clear(argument);
    return atan;
}

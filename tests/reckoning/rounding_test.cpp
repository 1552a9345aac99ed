// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "correctly_rounded_atan.h"
#include "rounding.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <numbers>
#include <random>

namespace {

// Checks the two numeric helpers at the points where C runtimes differ: RoundHalfAwayFromZero and
// CorrectlyRoundedAtan. Each has a table of chosen arguments compared for equality with the
// expected double. The arctangent is then also judged on random arguments against MPFR, which
// reckons with far more bits than a double holds. Failures print in hexadecimal floating point,
// which shows the last bit of a double exactly.
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct RoundingCase {
    double x;
    double expected;
};

class RoundHalfAwayFromZeroTable : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfAwayFromZeroTable, GivesTheNearestWholeNumber)
{
    const RoundingCase& c = GetParam();
    const double rounded = RoundHalfAwayFromZero(c.x);
    EXPECT_EQ(rounded, c.expected) << std::hexfloat << c.x;
    // 0.0 and -0.0 compare equal, so the sign needs a check of its own: -0.49999999999999994 must
    // round to -0.0.
    EXPECT_EQ(std::signbit(rounded), std::signbit(c.expected)) << std::hexfloat << c.x;
}

// 0x1.fffffffffffffp+51 is the largest double that still has a fraction; its half rounds away from
// zero to 2^52. From there up every double is whole and must come back unchanged, as 1e300 does.
// No name function is given, so GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfAwayFromZeroTable,
                         testing::Values(RoundingCase{0.49999999999999994, 0.0}, // where MinGW's round() gives 1
                                         RoundingCase{-0.49999999999999994, -0.0}, RoundingCase{0.5, 1.0},
                                         RoundingCase{-0.5, -1.0}, RoundingCase{2.5, 3.0}, RoundingCase{59.4, 59.0},
                                         RoundingCase{0x1.fffffffffffffp+51, 0x1p+52}, // 4503599627370495.5
                                         RoundingCase{1e300, 1e300}, RoundingCase{-Infinity, -Infinity}));

struct AtanCase {
    const char* label;
    double x;
    double expected;
};

void PrintTo(const AtanCase& c, std::ostream* os) { *os << c.label; }

class CorrectlyRoundedAtanTable : public testing::TestWithParam<AtanCase> {};

TEST_P(CorrectlyRoundedAtanTable, GivesTheNearestDouble)
{
    const AtanCase& c = GetParam();
    EXPECT_EQ(CorrectlyRoundedAtan(c.x), c.expected) << std::hexfloat << CorrectlyRoundedAtan(c.x);
}

// Halving a double is exact here, so this is also the double nearest to half of pi, the limit for
// large arguments.
constexpr double HalfPi = std::numbers::pi / 2;

// For small x the arctangent is about x - x³/3. At 2^-26 the term x³/3 is two thirds of the gap to
// the next double below, so the answer moves down by one. Just below 2^-27 the term is less than
// half a gap, and x itself is the nearest double.
INSTANTIATE_TEST_SUITE_P(Cases, CorrectlyRoundedAtanTable,
                         testing::Values(
                             // Windows' C runtime gives ...072p+0 here.
                             AtanCase{"WhereWindowsRuntimeIsOneUlpLow", 0x1.7963a44a0edf7p+2, 0x1.671e734dac073p+0},
                             AtanCase{"One", 1.0, std::numbers::pi / 4},
                             AtanCase{"MinusOne", -1.0, -std::numbers::pi / 4}, AtanCase{"Zero", 0.0, 0.0},
                             AtanCase{"NegativeZeroKeepsItsSign", -0.0, -0.0},
                             AtanCase{"SmallestSubnormal", 0x1p-1074, 0x1p-1074},
                             AtanCase{"JustBelowWhereXItselfIsTheAnswer", 0x1.fffffffffffffp-28, 0x1.fffffffffffffp-28},
                             AtanCase{"WhereXItselfNoLongerIsTheAnswer", 0x1p-26, 0x1.fffffffffffffp-27},
                             AtanCase{"Huge", 1e300, HalfPi}, AtanCase{"Infinity", Infinity, HalfPi},
                             AtanCase{"MinusInfinity", -Infinity, -HalfPi}),
                         [](const testing::TestParamInfo<AtanCase>& info) { return std::string(info.param.label); });

// NaN is unequal even to itself, so it cannot be a case in the table, which compares with
// EXPECT_EQ.
TEST(CorrectlyRoundedAtan, NaNStaysNaN) { EXPECT_TRUE(std::isnan(CorrectlyRoundedAtan(std::nan("")))); }

// Checks each result against the exact arctangent, taken to 300 bits: it must
// lie within half an ulp of it, and no farther from it than the C runtime's
// own. glibc's, for one, is not correctly rounded: it is an ulp off on about
// one argument in five thousand.
TEST(CorrectlyRoundedAtan, IsWithinHalfAnUlpOfTheExactValue)
{
    mpfr_t exact, error, runtimeError;
    // The list of variables is variadic and ends at a null pointer; the cast makes sure that a
    // pointer is passed and not an integer. The same holds for mpfr_clears, which must free all
    // three.
    mpfr_inits2(300, exact, error, runtimeError, static_cast<mpfr_ptr>(nullptr));
    // A fixed seed makes a failure repeatable with the same build. The distributions are not
    // specified bit for bit, so another standard library may draw other arguments.
    std::mt19937_64 random(20261213);
    // Magnitudes run from 2^-30 to below 2^61, from where x is its own arctangent to where the
    // result is half of pi.
    std::uniform_int_distribution<int> exponent(-30, 60);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    int failures = 0;
    int runtimeOff = 0;
    // Stops after five failures, so that a broken arctangent does not flood the log.
    for (int i = 0; i < 1'000'000 && failures < 5; ++i) {
        const double x = std::ldexp(i % 2 ? -mantissa(random) : mantissa(random), exponent(random));
        const double atan = CorrectlyRoundedAtan(x);
        const double runtimeAtan = std::atan(x);
        // A double's 53 bits fit in 300, so x is taken over exactly; the next call then replaces
        // it with its arctangent.
        mpfr_set_d(exact, x, MPFR_RNDN);
        mpfr_atan(exact, exact, MPFR_RNDN);
        mpfr_sub_d(error, exact, atan, MPFR_RNDN);
        mpfr_abs(error, error, MPFR_RNDN);
        mpfr_sub_d(runtimeError, exact, runtimeAtan, MPFR_RNDN);
        mpfr_abs(runtimeError, runtimeError, MPFR_RNDN);
        // Half the distance to the next double away from zero. Where the result is a power of two,
        // the gap on the other side is only half as wide, and this bound is looser there.
        const double halfUlp = (std::nextafter(std::fabs(atan), Infinity) - std::fabs(atan)) / 2;
        // The second condition catches a result that is within the bound although the runtime
        // found a nearer double.
        if (mpfr_cmp_d(error, halfUlp) > 0 || mpfr_cmp(error, runtimeError) > 0) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << "atan(" << x << ") gave " << atan << ", the C runtime " << runtimeAtan;
        }
        // Adds 1 where the two results differ. The count is only printed and fails nothing.
        runtimeOff += atan != runtimeAtan;
    }
    mpfr_clears(exact, error, runtimeError, static_cast<mpfr_ptr>(nullptr));
    std::cout << "the C runtime's arctangent was off on " << runtimeOff << " of a million arguments\n";
}

} // namespace

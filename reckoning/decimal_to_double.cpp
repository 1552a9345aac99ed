// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "decimal_to_double.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include <mpfr.h>

namespace {

// A number halfway between two doubles has at most 767 significant decimal
// digits. So keeping this many, and one nonzero digit after them for any
// nonzero digit dropped, never moves the number across such a halfway point,
// and the rounding of the kept text is that of the whole.
constexpr std::size_t KeptDigits = 800;

// A double's exponent range in MPFR's terms (a significand in [1/2, 1)), with
// which MPFR rounds as a double does, subnormal numbers included.
constexpr mpfr_exp_t DoubleMinExponent = -1073;
constexpr mpfr_exp_t DoubleMaxExponent = 1024;

// Every power of ten up to 10^22 is a double exactly.
constexpr std::array<double, 23> ExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

class DigitsAfterLeadingZeros {
public:
    DigitsAfterLeadingZeros(std::string_view whole, std::string_view fraction) : whole_(whole), fraction_(fraction)
    {
        while (!whole_.empty() && whole_.front() == '0')
            whole_.remove_prefix(1);
        if (whole_.empty()) {
            while (!fraction_.empty() && fraction_.front() == '0')
                fraction_.remove_prefix(1);
        }
    }
    std::size_t size() const { return whole_.size() + fraction_.size(); }
    char operator[](std::size_t i) const { return i < whole_.size() ? whole_[i] : fraction_[i - whole_.size()]; }

private:
    std::string_view whole_;
    std::string_view fraction_;
};

} // namespace

double DecimalToDouble(std::string_view whole, std::string_view fraction)
{
    const DigitsAfterLeadingZeros digits(whole, fraction);
    if (digits.size() == 0)
        return 0.0;

    // The significant digits as an integer, times ten to this power.
    long long exponent = -static_cast<long long>(fraction.size());

    // A number as typed: fifteen digits make an integer that a double holds
    // exactly, and one multiplication or division by an exact power of ten,
    // rounded once, is the nearest double.
    if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        double integer = 0.0;
        for (std::size_t i = 0; i < digits.size(); ++i)
            integer = integer * 10.0 + (digits[i] - '0');
        const std::size_t power = static_cast<std::size_t>(exponent < 0 ? -exponent : exponent);
        return exponent < 0 ? integer / ExactPowersOfTen[power] : integer * ExactPowersOfTen[power];
    }

    const std::size_t kept = std::min(digits.size(), KeptDigits);
    std::string text;
    text.reserve(kept + 24);
    for (std::size_t i = 0; i < kept; ++i)
        text += digits[i];
    exponent += static_cast<long long>(digits.size() - kept);
    for (std::size_t i = kept; i < digits.size(); ++i) {
        if (digits[i] != '0') {
            text += '1';
            --exponent;
            break;
        }
    }
    std::array<char, 24> exponentText{};
    const auto written = std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    text += 'e';
    text.append(exponentText.data(), written.ptr);

    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(DoubleMinExponent);
    mpfr_set_emax(DoubleMaxExponent);
    mpfr_t value;
    mpfr_init2(value, 53);
    const int rounding = mpfr_strtofr(value, text.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(value, rounding, MPFR_RNDN);
    const double result = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    return result;
}

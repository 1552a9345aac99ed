// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// The double nearest to the decimal number whole.fraction (both runs of ASCII
// digits, either possibly empty), ties to even, as std::from_chars gives it;
// beyond the range of a double it is infinity, below it zero. The work is
// bounded whatever the length of the digits, so that a pasted megabyte reads
// as fast as a typed number.
double DecimalToDouble(std::string_view whole, std::string_view fraction);

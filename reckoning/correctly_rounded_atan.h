// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The arctangent rounded correctly to the nearest double, on every platform.
// The C runtimes' arctangents are not all correctly rounded (that of Windows
// is not), and the reckoning must give the same text everywhere.
double CorrectlyRoundedAtan(double x);

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_platform_choice.h"

// Windows has one window system, and Qt finds it unaided.
void ChooseQtPlatform(int, const char* const*) {}

// Qt's Windows platform draws on the desktop of the session it runs in.
bool DisplayReachable(int, const char* const*) { return true; }

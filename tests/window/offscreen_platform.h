// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QtGlobal>

// Unless the caller chose a platform, the GUI tests run on Qt's offscreen
// platform with a screen of 1024x768 at 96 dots per inch.
inline void UseOffscreenPlatformUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" GNOMONE_TEST_SCREENS "/1024x768.json");
}

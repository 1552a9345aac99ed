// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "generic_window.h"
#include "windows_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// On Windows the program runs on Qt's Windows platform, whose windows are the
// system's own; on another that it is told to run on (offscreen, minimal),
// a window has no handle for Windows to be asked about.
std::unique_ptr<PlatformWindow> ChooseWindowUnit(QWidget& window)
{
    // Creates the native window without showing it.
    window.winId();
    QWindow& handle = *window.windowHandle();
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return std::make_unique<WindowsWindow>(handle);
    return std::make_unique<GenericWindow>(handle);
}

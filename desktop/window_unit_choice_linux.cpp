// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "generic_window.h"
#include "wayland_window.h"
#include "x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

// On Linux Qt runs on X11 or on Wayland, as start-up chose before it
// started; Qt's platform name says which, and the window gets that unit.
std::unique_ptr<PlatformWindow> ChooseWindowUnit(QWidget& window)
{
    // Creates the native window without showing it.
    window.winId();
    QWindow& handle = *window.windowHandle();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            // The X server that Qt talks to, named as Qt named it.
            return std::make_unique<X11Window>(x11->connection(), XDisplayString(x11->display()),
                                               static_cast<xcb_window_t>(handle.winId()), handle.devicePixelRatio());
    }
    if (platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandWindow>(handle);
    return std::make_unique<GenericWindow>(handle);
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// How a top-level window meets the desktop it opens on: its monitor, its
// frame and its place. Used by the window library for Form1 and the comma
// warning; the platform's own part sits behind PlatformWindow.
//
// From start to the map: Form1 is made on the monitor under the pointer
// (PutOnScreenUnderPointer), and its WindowPlacement makes the native
// window at once and asks the window system for the frame it will draw, so
// that the answer can come while the rest of the window is built. Just
// before the first map, in the window's showEvent, Form1 scales itself to
// that monitor and hands BeforeFirstMap the rule that sizes and places it
// for a given frame. Where the window system is due to tell the frame before
// the map (an X11 manager that answers the request), BeforeFirstMap waits
// for it, at most until 300 ms after the request, asleep until the window
// system speaks, without running the event loop: nothing else of the
// program runs meanwhile, and show() returns with the window mapped.
// With the frame known, or zero where nothing draws one, the window is sized
// and centred, frame included (Centre), and then mapped once, at its place.
// Where the frame is told only after the map (KWin and Fluxbox on X11, a
// frame that Qt draws on Wayland), or the deadline passed, the window maps
// as if it had no frame and is put right when the frame is told; so it is
// where the window system, once it frames or shows the window, tells another
// frame than it told before the map (mutter at a scale of 2, the desktop
// window manager on Windows). On
// Wayland, where no program places its windows, only the size is set.

#include "platform_window.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>

#include <functional>
#include <memory>

class QWidget;

// Moves a window that is not shown yet onto the monitor under the mouse
// pointer, as GNOME and KDE open new windows, or onto the primary monitor
// where the pointer's place is unknown.
void PutOnScreenUnderPointer(QWidget& window);

// Sizes and places one top-level window for the frame around it. Owned by
// the window.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    // Asks the platform for the window's frame at once; the window must not
    // be shown yet, and its size should be fixed where it will be, since a
    // window manager draws a fixed window's frame without resize handles.
    explicit WindowPlacement(QWidget& window);
    // The same with a given platform unit, such as a test's stand-in.
    WindowPlacement(QWidget& window, std::unique_ptr<PlatformWindow> platform);
    ~WindowPlacement() override;

    // The monitor the window was on when this was made, or its present one
    // if that is gone; none once every monitor has gone. The window may
    // stray onto another while the window manager takes it in.
    const QScreen* OpeningScreen() const;

    // A screen's geometry in the window's logical pixels.
    QRect ScreenGeometry(const QScreen& screen) const;

    // Call from the window's first showEvent, just before its map: calls
    // arrange with the frame, once, and again with each frame told after the
    // map that differs from the last one arranged for.
    void BeforeFirstMap(std::function<void(QMarginsF frame)> arrange);

    // Gives the window the client size `client`, within its own limits, and
    // centres its outer frame on `area`, in twips at `dotsPerInch` handed to
    // the toolkit as floats; only the size where the program may not place
    // its windows.
    void Centre(QSize client, QMarginsF frame, const QRect& area, double dotsPerInch);

private:
    QWidget& window_;
    std::unique_ptr<PlatformWindow> platform_;
    QPointer<QScreen> openingScreen_;
};

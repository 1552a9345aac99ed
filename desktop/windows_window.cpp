// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "windows_window.h"

#include <QWindow>

#include <dwmapi.h>
#include <windows.h>

namespace {

HWND HandleOf(const QWindow& window) { return reinterpret_cast<HWND>(window.winId()); }

// The frame between `outer`, in screen pixels, and the window's client area,
// in logical pixels.
std::optional<QMarginsF> FrameWithin(const QWindow& window, const RECT& outer)
{
    RECT client{};
    if (!GetClientRect(HandleOf(window), &client))
        return std::nullopt;
    // GetClientRect counts from the client area's own corner, so both corners are mapped to the
    // screen before they are compared with `outer`.
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(HandleOf(window), HWND_DESKTOP, corners, 2);
    // An outer rectangle from (100, 100) to (900, 700) around a client area from (101, 131) to
    // (899, 699) gives 1 left, 31 top, 1 right and 1 bottom; at a ratio of 2 that is 0.5, 15.5,
    // 0.5 and 0.5.
    const QMargins devicePixels(corners[0].x - outer.left, corners[0].y - outer.top, outer.right - corners[1].x,
                                outer.bottom - corners[1].y);
    return QMarginsF(devicePixels) / window.devicePixelRatio();
}

// None where no desktop window manager answers.
std::optional<QMarginsF> DrawnByDwm(const QWindow& window)
{
    RECT bounds{};
    if (FAILED(DwmGetWindowAttribute(HandleOf(window), DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds)))
        return std::nullopt;
    return FrameWithin(window, bounds);
}

} // namespace

// The callback reads `window_`, which is declared before `checkedOnShow_` and so is set first; it
// gives none once the window is gone.
WindowsWindow::WindowsWindow(QWindow& window)
    : window_(&window), checkedOnShow_(window, [this] { return window_ ? DrawnByDwm(*window_) : std::nullopt; })
{
    connect(&checkedOnShow_, &FrameCheckedOnShow::Answered, this, &PlatformWindow::FrameTold);
    connect(&checkedOnShow_, &FrameCheckedOnShow::Checked, this, &PlatformWindow::FrameSettled);
}

// Tries the desktop window manager's bounds, then the whole window rectangle, then Qt's margins,
// so that while the window exists there is always a frame to arrange for.
std::optional<QMarginsF> WindowsWindow::FrameAtMap()
{
    if (!window_)
        return std::nullopt;
    std::optional<QMarginsF> frame = DrawnByDwm(*window_);
    RECT outer{};
    if (!frame && GetWindowRect(HandleOf(*window_), &outer))
        frame = FrameWithin(*window_, outer);
    return frame.value_or(QMarginsF(window_->frameMargins()));
}

bool WindowsWindow::ProgramPlacesWindows() const { return true; }

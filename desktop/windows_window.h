// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame_checked_on_show.h"
#include "platform_window.h"

#include <QPointer>
#include <QWindow>

// The frame that Windows draws around a created top-level window, in
// logical pixels, known at once. Where the desktop window manager draws it,
// that is the visible border and title bar, without the invisible borders
// that Windows 10 keeps for resizing; where it does not (under Wine), the
// whole window rectangle is drawn. Qt's own guess takes those borders off in
// either case. What the desktop window manager tells before the window is
// first shown may change once it is shown (Windows 10 and 11): it is asked
// again then, its answer told by FrameTold, and FrameSettled told after it.
class WindowsWindow : public PlatformWindow {
    Q_OBJECT

public:
    explicit WindowsWindow(QWindow& window);

    std::optional<QMarginsF> FrameAtMap() override;
    bool ProgramPlacesWindows() const override;

private:
    QPointer<QWindow> window_;
    FrameCheckedOnShow checkedOnShow_;
};

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "wayland_window.h"

#include <QEvent>
#include <QWindow>

WaylandWindow::WaylandWindow(QWindow& window) : window_(&window) { window.installEventFilter(this); }

std::optional<QMarginsF> WaylandWindow::FrameAtMap()
{
    if (!window_ || window_->frameMargins().isNull())
        return std::nullopt;
    return window_->frameMargins();
}

bool WaylandWindow::ProgramPlacesWindows() const { return false; }

QRect WaylandWindow::ScreenGeometry(const QScreen& screen) const
{
    if (!outputs_)
        outputs_ = WaylandOutputs();
    return LogicalScreenGeometry(screen.geometry(), *outputs_);
}

// Qt makes its frame while it shows the window, before the first exposure;
// telling it at once lets the window take its size before it is first drawn.
bool WaylandWindow::eventFilter(QObject*, QEvent* event)
{
    const QMargins frame = window_->frameMargins();
    if (!frame.isNull()) {
        window_->removeEventFilter(this);
        emit FrameTold(frame);
    } else if (event->type() == QEvent::Expose && window_->isExposed()) {
        // Shown without a frame of Qt's: the compositor draws it.
        window_->removeEventFilter(this);
    }
    return false;
}

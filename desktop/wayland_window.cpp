// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "wayland_window.h"

#include <QEvent>
#include <QWindow>

#ifdef GNOMONE_QT_WAYLAND_SHADOW
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#endif

namespace {

// The frame that Qt draws around the window, as the compositor shows it:
// less the shadow that Qt 6.8's Adwaita frame casts outside it, which Qt
// counts in the window's frame margins and tells as its content margins.
QMargins VisibleFrame(const QWindow& window)
{
    QMargins frame = window.frameMargins();
#ifdef GNOMONE_QT_WAYLAND_SHADOW
    if (const auto* wayland = dynamic_cast<const QtWaylandClient::QWaylandWindow*>(window.handle()))
        frame -= wayland->windowContentMargins();
#endif
    return frame;
}

} // namespace

WaylandWindow::WaylandWindow(QWindow& window) : window_(&window) { window.installEventFilter(this); }

std::optional<QMarginsF> WaylandWindow::FrameAtMap()
{
    if (!window_ || window_->frameMargins().isNull())
        return std::nullopt;
    return VisibleFrame(*window_);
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
    if (!window_->frameMargins().isNull()) {
        window_->removeEventFilter(this);
        emit FrameTold(VisibleFrame(*window_));
    } else if (event->type() == QEvent::Expose && window_->isExposed()) {
        // Shown without a frame of Qt's: the compositor draws it.
        window_->removeEventFilter(this);
    }
    return false;
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform_window.h"
#include "wayland_outputs.h"

#include <QPointer>
#include <QWindow>

#include <optional>
#include <vector>

// A Wayland compositor places every window itself and never tells a window
// how big the frame it draws is. Where it draws none (mutter, weston), Qt
// draws its own, and makes it only as the window is first shown; that frame
// is told then, once, when Qt has made it. Qt 6.8's Adwaita frame, which it
// draws under GNOME, tells its invisible shadow in with it, which is taken
// off where Qt's Wayland client internals can say how wide it is.
class WaylandWindow : public PlatformWindow {
    Q_OBJECT

public:
    // Owned by the caller; watches `window` until its frame is told or it is
    // first exposed without one, as long as it lives.
    explicit WaylandWindow(QWindow& window);

    std::optional<QMarginsF> FrameAtMap() override;
    bool ProgramPlacesWindows() const override;
    // Mended where GNOME tells Qt a scaled monitor's size in its own pixels.
    QRect ScreenGeometry(const QScreen& screen) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> window_;
    // The compositor's monitors, asked once.
    mutable std::optional<std::vector<WaylandOutput>> outputs_;
};

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// A monitor as the Wayland compositor describes it to every client: where it
// sits in the compositor's space, its current mode in the monitor's own
// pixels, and the scale that clients are asked to draw at.
struct WaylandOutput {
    QPoint position;
    QSize mode;
    int scale = 1;
};

// The compositor's monitors, asked over the program's own connection; none
// where it cannot be reached.
std::vector<WaylandOutput> WaylandOutputs();

// A screen's geometry in the window's logical pixels, from the geometry Qt
// has for it. GNOME lays its monitors out in their own pixels unless it
// scales by fractions, and tells them so as the size of the screen, which Qt
// 6.4 takes for logical pixels: a 4K monitor at 200 % counts 3840x2160 where
// a window sees 1920x1080. Such a screen is the monitor's mode, scaled by
// more than 1; its logical size is the mode over the scale.
QRect LogicalScreenGeometry(const QRect& toldByQt, const std::vector<WaylandOutput>& outputs);

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform_window.h"

#include <QPointer>
#include <QWindow>

// A platform without a unit of its own (Qt's offscreen platform, say): the
// frame is what Qt reports, known at once, as long as the native window
// lives.
class GenericWindow : public PlatformWindow {
    Q_OBJECT

public:
    explicit GenericWindow(QWindow& window);

    std::optional<QMarginsF> FrameAtMap() override;
    bool ProgramPlacesWindows() const override;

private:
    QPointer<QWindow> window_;
};

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "window_placement.h"

#include <QList>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

// The client area's size of a placed window.
inline constexpr QSize Client(200, 100);

// A window that has itself centred on its screen just before its first map,
// and notes every frame it was arranged for. Its native window is made at
// once, for the platform unit, as the program's own are.
class PlacedWindow : public QWidget {
public:
    // With the platform's own unit.
    PlacedWindow()
    {
        MakeNative();
        placement_ = new WindowPlacement(*this);
    }

    // With the unit that platformFor gives.
    explicit PlacedWindow(const std::function<std::unique_ptr<PlatformWindow>(QWindow&)>& platformFor)
    {
        MakeNative();
        placement_ = new WindowPlacement(*this, platformFor(*windowHandle()));
    }

    QList<QMarginsF> arranged;
    // Whether anything of the event loop ran between show() and the first
    // arrangement.
    bool eventsRanBeforeArranged = false;
    bool eventsRan = false;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        placement_->BeforeFirstMap([this](QMarginsF frame) {
            if (arranged.isEmpty())
                eventsRanBeforeArranged = eventsRan;
            arranged.append(frame);
            placement_->Centre(Client, frame, screen()->geometry(), screen()->logicalDotsPerInch());
        });
    }

private:
    void MakeNative()
    {
        setObjectName(QStringLiteral("PlacedWindow"));
        winId();
    }

    WindowPlacement* placement_;
};

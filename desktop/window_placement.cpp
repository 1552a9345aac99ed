// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "window_placement.h"

#include "screen_scaling.h"
#include "twips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>

#include <optional>

// At debug level, tells whether each window was placed for its first map
// with its frame known, just before the map, when it was put right
// afterwards, and when it stopped following its frame, which the end-to-end
// tests read.
Q_LOGGING_CATEGORY(lcDesktop, "gnomone.desktop", QtWarningMsg)

void PutOnScreenUnderPointer(QWidget& window)
{
    // Asking where the pointer is costs a round trip to the display server,
    // for nothing where there is one monitor.
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = screens.size() == 1 ? screens.front() : QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    window.setScreen(screen);
    // The native window goes to the monitor that holds its place.
    window.move(screen->geometry().topLeft());
}

WindowPlacement::WindowPlacement(QWidget& window) : WindowPlacement(window, ChooseWindowUnit(window)) {}

WindowPlacement::WindowPlacement(QWidget& window, std::unique_ptr<PlatformWindow> platform)
    : QObject(&window), window_(window), platform_(std::move(platform)), openingScreen_(window.screen())
{
}

WindowPlacement::~WindowPlacement() = default;

const QScreen* WindowPlacement::OpeningScreen() const
{
    return openingScreen_ ? openingScreen_.get() : window_.screen();
}

QRect WindowPlacement::ScreenGeometry(const QScreen& screen) const { return platform_->ScreenGeometry(screen); }

void WindowPlacement::BeforeFirstMap(std::function<void(QMarginsF frame)> arrange)
{
    const std::optional<QMarginsF> frame = platform_->FrameAtMap();
    const QMarginsF used = frame.value_or(QMarginsF{});
    arrange(used);
    qCDebug(lcDesktop).noquote() << window_.objectName()
                                 << (frame ? "placed for its first map with its frame known"
                                           : "placed for its first map before its frame was known");
    // The window is put right for each frame told that differs from the last
    // it was arranged for (a late answer, then the frame really drawn, at
    // most), as soon as it is told: on Wayland that is while Qt shows the
    // window, so that the window is first drawn at its size, before the
    // compositor can hold it to the old one. A window that the user has
    // maximised or made full screen is left as it is. A minimised one is put
    // right where it will come back: mutter 48 has a new X11 window iconic
    // until it has framed it, which Qt takes for minimised, and tells the
    // frame meanwhile.
    connect(platform_.get(), &PlatformWindow::FrameTold, this,
            [this, last = used, arrange = std::move(arrange)](QMarginsF told) mutable {
                constexpr Qt::WindowStates userStates = Qt::WindowMaximized | Qt::WindowFullScreen;
                if (told == last || (window_.windowState() & userStates))
                    return;
                last = told;
                arrange(told);
                qCDebug(lcDesktop).noquote() << window_.objectName() << "put right for the frame told after its map";
            });
    connect(platform_.get(), &PlatformWindow::FrameSettled, this,
            [this] { qCDebug(lcDesktop).noquote() << window_.objectName() << "no longer follows its frame"; });
}

void WindowPlacement::Centre(QSize client, QMarginsF frame, const QRect& area, double dotsPerInch)
{
    client = client.expandedTo(window_.minimumSize()).boundedTo(window_.maximumSize());
    if (!platform_->ProgramPlacesWindows()) {
        window_.resize(client);
        return;
    }
    const TwipsOnScreen units(dotsPerInch);
    const QSizeF outer = QSizeF(client).grownBy(frame);
    const float top = CentredStart(units.Twips(area.height()), units.Twips(outer.height()));
    const float left = CentredStart(units.Twips(area.width()), units.Twips(outer.width()));
    // Placed by its client area, whose position inside the frame is known,
    // and sized in the same request: once the window is on show, a window
    // manager given the size alone puts the window wherever Qt last knew it
    // to be, and the place then moves it a second time.
    window_.setGeometry(QRect(QPoint(area.x() + units.Pixels(left + units.Twips(frame.left())),
                                     area.y() + units.Pixels(top + units.Twips(frame.top()))),
                              client));
}

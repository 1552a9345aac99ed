// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>

#include <memory>
#include <optional>

class QWidget;

// What the window system can tell of one top-level window and do for it:
// the frame it draws around the window, when it is due to tell that frame,
// and whether it lets the program place the window. One implementation for
// each platform, in files named for it; ChooseWindowUnit chooses among them.
class PlatformWindow : public QObject {
    Q_OBJECT

public:
    // The frame in logical pixels, as far as the window system has told it
    // when the window is about to be mapped first: zero where nothing draws
    // one, none while it is still to be told. Where the window system is due
    // to tell it before the map (an X11 manager that answers the request),
    // waits for it, until a deadline of the unit's own at most, without
    // running the event loop. A side may be a fraction where a logical pixel
    // is more than one of the window system's.
    virtual std::optional<QMarginsF> FrameAtMap() = 0;

    // False where the window system places every window itself, whatever
    // position the program asks for (Wayland).
    virtual bool ProgramPlacesWindows() const = 0;

    // The screen's geometry in the window's logical pixels, which is Qt's
    // unless the window system told Qt otherwise.
    virtual QRect ScreenGeometry(const QScreen& screen) const { return screen.geometry(); }

signals:
    // The frame as the window system tells it after FrameAtMap() was asked: where
    // that was not known yet, or where the window system may draw another
    // frame than the one it first told (an X11 manager as it frames the
    // window, the desktop window manager on Windows once the window is
    // shown); the placement follows only a frame other than the last one it
    // arranged the window for. Told from
    // where the window may be placed at once: from the event loop on X11 and
    // Windows, never from inside the window system's own event dispatch, and
    // on Wayland while Qt shows the window, so that it is first drawn at its
    // size.
    void FrameTold(QMarginsF frame);

    // Told once, from the event loop, by a unit that follows the frame after
    // the map, when it stops: on X11 once start-up is over, a fixed time
    // after the map, or at once where no window manager runs; on Windows
    // once the frame has been asked again as the window is first shown.
    void FrameSettled();
};

// The unit that serves `window` on the platform that Qt started on (chosen
// before Qt started: ChooseQtPlatform in desktop/session/), whose native
// window it creates; the window must not be shown yet. Owned by the caller.
std::unique_ptr<PlatformWindow> ChooseWindowUnit(QWidget& window);

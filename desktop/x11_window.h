// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform_window.h"

#include <QDeadlineTimer>

#include <array>
#include <cstdint>
#include <optional>

#include <xcb/xcb.h>

class QSocketNotifier;

// Asks the X11 window manager how wide the frame that it will draw around a
// window is, before the window is first mapped (_NET_REQUEST_FRAME_EXTENTS),
// and reads the answer, _NET_FRAME_EXTENTS on the window, whenever the
// manager writes it. A manager that does not answer before the map sets the
// property once it manages the window, and one that does sets it again then,
// maybe for another frame than it told (mutter at a scale of 2), and a busy
// manager may do so well after the map, or draw its frames at another scale
// once it has taken the desktop's (mutter, when GNOME's settings daemon
// gives it late). A value that differs from the last one read is told by
// FrameTold, however often the manager writes, until a fixed time after the
// map: the window tree cannot say when the manager is done, since some never
// show the frame they tell. Then FrameSettled is told, and nothing more is
// followed, since a later change is the user's doing (a frame taken away,
// say), which is not the window's to follow.
//
// The unit watches the window over the program's own connection (see
// x_connection.h), which it holds while it does, and on which it is told of
// every change of the window's properties: while the map waits for
// the answer it sleeps on that connection's socket, and afterwards the
// socket wakes the event loop.
class X11Window : public PlatformWindow {
    Q_OBJECT

public:
    // A frame's sides in the X server's pixels: left, right, top, bottom.
    using Sides = std::array<std::uint32_t, 4>;

    // Sends the request at once; the window must not be mapped yet. Qt's
    // connection is asked first, so that the window it made is known to the
    // X server when the unit's own connection, to the display named, asks.
    X11Window(xcb_connection_t* qtConnection, const char* displayName, xcb_window_t window, qreal devicePixelRatio);
    ~X11Window() override;

    // Zero when no window manager that follows the freedesktop hints runs.
    std::optional<QMarginsF> FrameAtMap() override;
    bool ProgramPlacesWindows() const override;

private:
    // Tells a new frame that has come over the connection.
    void Follow();
    // Follows one last time and then no more: start-up is over.
    void EndStartUp();
    // Reads what has come over the connection; true when a new frame was.
    bool TakeEvents();
    std::optional<Sides> ReadSides() const;
    void StopListening();

    // Qt's own, on which the program's requests go.
    xcb_connection_t* qtConnection_;
    xcb_connection_t* connection_ = nullptr;
    // Wakes the event loop when the connection has news; owned.
    QSocketNotifier* notifier_ = nullptr;
    xcb_window_t window_;
    qreal devicePixelRatio_;
    xcb_atom_t extentsAtom_ = XCB_ATOM_NONE;
    bool managerRuns_ = false;
    // Asked with the selection of the window's changes, and awaited before
    // the map.
    std::optional<xcb_get_input_focus_cookie_t> selectionServed_;
    // Runs from the request; expired when none was sent.
    QDeadlineTimer answerDue_{0};
    std::optional<QMarginsF> answer_;
};

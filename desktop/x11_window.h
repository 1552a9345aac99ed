#pragma once

#include "platform_window.h"

#include <QDeadlineTimer>

#include <optional>

#include <xcb/xcb.h>

class QSocketNotifier;

// Asks the X11 window manager how wide the frame that it will draw around a
// window is, before the window is first mapped (_NET_REQUEST_FRAME_EXTENTS),
// and reads the answer, _NET_FRAME_EXTENTS on the window, whenever the
// manager writes it. A manager that does not answer before the map sets the
// property once it manages the window, and one that does sets it again then,
// maybe for another frame than it told (mutter at a scale of 2). A value
// that differs from the last one read is told by FrameTold, up to a second
// after the window's first map by the X server's clock, however often the
// manager writes; a change after that is the user's doing (a frame taken
// away, say), which is not the window's to follow.
//
// The unit watches the window over the program's own connection (see
// x_connection.h), which it holds while it does, and on which it is told of
// every change of the window's properties: while the map waits for
// the answer it sleeps on that connection's socket, and afterwards the
// socket wakes the event loop.
class X11Window : public PlatformWindow {
    Q_OBJECT

public:
    // Sends the request at once; the window must not be mapped yet. Qt's
    // connection is asked first, so that the window it made is known to the
    // X server when the unit's own connection, to the display named, asks.
    X11Window(xcb_connection_t* qtConnection, const char* displayName, xcb_window_t window, qreal devicePixelRatio);
    ~X11Window() override;

    // Zero when no window manager that follows the freedesktop hints runs.
    std::optional<QMarginsF> FrameAtMap() override;
    bool ProgramPlacesWindows() const override;

private:
    // Reads what has come over the connection; true when a new frame was.
    bool TakeEvents();
    std::optional<QMarginsF> Read() const;
    void StopListening();

    xcb_connection_t* connection_ = nullptr;
    // Wakes the event loop when the connection has news; owned.
    QSocketNotifier* notifier_ = nullptr;
    xcb_window_t window_;
    qreal devicePixelRatio_;
    xcb_atom_t extentsAtom_ = XCB_ATOM_NONE;
    bool managerRuns_ = false;
    xcb_atom_t mapTimeAtom_ = XCB_ATOM_NONE;
    // The X server's time just before the window's first map, once told.
    std::optional<xcb_timestamp_t> mappedAt_;
    // Runs from the request; expired when none was sent.
    QDeadlineTimer answerDue_{0};
    std::optional<QMarginsF> answer_;
};

#pragma once

#include "platform_window.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

// Asks the X11 window manager how wide the frame that it will draw around a
// window is, before the window is first mapped (_NET_REQUEST_FRAME_EXTENTS),
// and reads the answer, _NET_FRAME_EXTENTS on the window, whenever it is
// asked. A manager that does not answer before the map sets the property
// once it manages the window, and one that does sets it again then, maybe
// for another frame than it told (mutter at a scale of 2). A value that
// differs from the last one read is told by FrameTold, as the X event that
// sets it comes through Qt's event loop; after the manager's last write of
// those, a change is the user's doing (a frame taken away, say), which is
// not the window's to follow.
class X11Window : public PlatformWindow, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Sends the request at once; the window must not be mapped yet.
    X11Window(xcb_connection_t* connection, xcb_window_t window, qreal devicePixelRatio);
    ~X11Window() override;

    // Zero when no window manager that follows the freedesktop hints runs.
    std::optional<QMarginsF> Frame() override;
    QDeadlineTimer FrameDue() const override;
    bool ProgramPlacesWindows() const override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::optional<QMarginsF> Read() const;
    void StopListening();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    qreal devicePixelRatio_;
    xcb_atom_t extentsAtom_ = XCB_ATOM_NONE;
    bool managerRuns_ = false;
    bool listening_ = false;
    // The manager's writes of the property still to come: the answer to the
    // request, where one was sent, and the frame as it manages the window.
    int writesToCome_ = 1;
    // Runs from the request; expired when none was sent.
    QDeadlineTimer answerDue_{0};
    std::optional<QMarginsF> answer_;
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QMargins>
#include <QObject>

#include <optional>

#include <xcb/xcb.h>

class QEventLoop;

// Asks the X11 window manager how wide the frame that it will draw around a
// window is, before the window is first mapped, and hears the answer as the
// X event that sets _NET_FRAME_EXTENTS on the window. A manager that does not
// answer before the map sets the property once it manages the window; that
// later value is reported once, by KnownAfterWait.
class X11FrameExtents : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Sends the request at once; the window must not be mapped yet.
    X11FrameExtents(xcb_connection_t* connection, xcb_window_t window, qreal devicePixelRatio);
    ~X11FrameExtents() override;

    // The extents in logical pixels: zero when no window manager that follows
    // the freedesktop hints runs, the answer where the manager gives one in
    // time, and none when it is to be learnt after the map.
    std::optional<QMargins> Wait();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void KnownAfterWait(QMargins extents);

private:
    std::optional<QMargins> Read() const;
    void StopListening();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    qreal devicePixelRatio_;
    xcb_atom_t extentsAtom_ = XCB_ATOM_NONE;
    bool managerRuns_ = false;
    bool waited_ = false;
    bool listening_ = false;
    // Started when the request goes out; invalid when none was sent.
    QElapsedTimer sinceAsked_;
    std::optional<QMargins> answer_;
    QEventLoop* waiting_ = nullptr;
};

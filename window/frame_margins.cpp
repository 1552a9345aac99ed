/*
 * Finds the frame around a window by whichever means the running platform offers. The constructor
 * forces the native window into being, because the X11 query and the Wayland event filter both
 * need its handle, and forwards the late report of either as FrameKnownAfterMap. BeforeMap then
 * gives the frame if it can be told already, and no value if it may still come through that
 * signal.
 */
#include "frame_margins.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef GNOMONE_X11
#include "x11_frame_extents.h"

#include <QtGui/qguiapplication_platform.h>
#endif
#ifdef GNOMONE_WAYLAND
#include "wayland_frame.h"
#endif
#ifdef GNOMONE_WINDOWS
#include "windows_frame.h"
#endif

FrameMargins::FrameMargins(QWidget& window)
    : QObject(&window), window_(window)
{
    // Creates the native window without showing it.
    window.winId();
#ifdef GNOMONE_X11
    const QWindow* handle = window.windowHandle();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (handle != nullptr && x11 != nullptr && x11->connection() != nullptr) {
        x11_ = std::make_unique<X11FrameExtents>(x11->connection(), static_cast<xcb_window_t>(handle->winId()),
                                                 handle->devicePixelRatio());
        connect(x11_.get(), &X11FrameExtents::KnownAfterWait, this, &FrameMargins::FrameKnownAfterMap);
    }
#endif
#ifdef GNOMONE_WAYLAND
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window.windowHandle() != nullptr) {
        waylandFrameToCome_ = true;
        auto* drawn = new WaylandFrame(*window.windowHandle());
        connect(drawn, &WaylandFrame::DrawnByQt, this, &FrameMargins::FrameKnownAfterMap);
    }
#endif
}

// Defined here, where X11FrameExtents is a complete type, as destroying the unique_ptr requires.
FrameMargins::~FrameMargins() = default;

std::optional<QMargins> FrameMargins::BeforeMap()
{
#ifdef GNOMONE_X11
    // Qt learns the frame only once the window manager has decorated the window.
    if (x11_)
        return x11_->Wait();
#endif
    const QWindow* handle = window_.windowHandle();
    if (handle == nullptr)
        return QMargins{};
#ifdef GNOMONE_WAYLAND
    // Qt makes its own frame, where it draws one, only as the window is shown.
    if (waylandFrameToCome_ && handle->frameMargins().isNull())
        return std::nullopt;
#endif
#ifdef GNOMONE_WINDOWS
    // A failed query falls through to Qt's own figure below.
    if (const std::optional<QMargins> frame = WindowsFrame(*handle))
        return frame;
#endif
    return handle->frameMargins();
}

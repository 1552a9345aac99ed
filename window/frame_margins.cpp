#include "frame_margins.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef GNOMONE_X11
#include "x11_frame_extents.h"

#include <QtGui/qguiapplication_platform.h>
#endif

QMargins FrameMargins(QWidget& window)
{
    // Creates the native window without showing it.
    window.winId();
    QWindow* handle = window.windowHandle();
    if (handle == nullptr)
        return {};
#ifdef GNOMONE_X11
    // Qt learns the frame only once the window manager has decorated the window.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->connection() == nullptr)
            return {};
        return X11FrameExtents(x11->connection(), static_cast<xcb_window_t>(handle->winId()),
                               handle->devicePixelRatio());
    }
#endif
    return handle->frameMargins();
}

#pragma once

#include <QMargins>

#include <xcb/xcb.h>

// Asks the X11 window manager, before the window is first mapped, how wide
// the frame that it will draw around the window is, and waits briefly for the
// answer. Zero when no window manager that follows the freedesktop hints runs.
QMargins X11FrameExtents(xcb_connection_t* connection, xcb_window_t window, qreal devicePixelRatio);

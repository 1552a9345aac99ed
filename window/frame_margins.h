#pragma once

#include <QMargins>

class QWidget;

// The frame that the window system draws around a top-level window, learnt
// before the window is first shown so that the window can be sized and placed
// once, frame included. Zero where no window manager draws one.
QMargins FrameMargins(QWidget& window);

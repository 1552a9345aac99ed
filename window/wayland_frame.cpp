#include "wayland_frame.h"

#include <QEvent>
#include <QWindow>

WaylandFrame::WaylandFrame(QWindow& window)
    : QObject(&window), window_(window)
{
    window.installEventFilter(this);
}

// Qt makes its frame while it shows the window, before the first exposure;
// reporting it at once lets the window take its size before it is first drawn.
bool WaylandFrame::eventFilter(QObject*, QEvent* event)
{
    const QMargins frame = window_.frameMargins();
    if (!frame.isNull()) {
        window_.removeEventFilter(this);
        emit DrawnByQt(frame);
    } else if (event->type() == QEvent::Expose && window_.isExposed()) {
        // Shown without a frame of Qt's: the compositor draws it.
        window_.removeEventFilter(this);
    }
    return false;
}

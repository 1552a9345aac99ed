#include "wayland_frame.h"

#include <QEvent>
#include <QWindow>

WaylandFrame::WaylandFrame(QWindow& window)
    : QObject(&window), window_(window)
{
    window.installEventFilter(this);
}

bool WaylandFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
        window_.removeEventFilter(this);
        const QMargins frame = window_.frameMargins();
        if (!frame.isNull())
            emit DrawnByQt(frame);
    }
    return false;
}

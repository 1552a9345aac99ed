// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "frame_checked_on_show.h"

#include <QEvent>
#include <QWindow>

#include <utility>

FrameCheckedOnShow::FrameCheckedOnShow(QWindow& window, std::function<std::optional<QMarginsF>()> ask)
    : window_(&window), ask_(std::move(ask))
{
    window.installEventFilter(this);
}

bool FrameCheckedOnShow::eventFilter(QObject*, QEvent* event)
{
    // Expose also arrives when a window stops being visible, hence the second test.
    if (event->type() != QEvent::Expose || !window_->isExposed())
        return false;
    window_->removeEventFilter(this);
    const std::optional<QMarginsF> shown = ask_();
    // Told from the event loop, not from inside the exposure.
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            // Answered goes out before Checked, so a listener has the last frame before it hears
            // that the asking is over.
            if (shown)
                emit Answered(*shown);
            emit Checked();
        },
        Qt::QueuedConnection);
    return false;
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <optional>

// A frame that the window system tells at once, before the window is first
// shown, and may tell otherwise once it is: the desktop window manager on
// Windows. Asks again at the window's first exposure, and tells the answer;
// the placement follows it only where it differs from the frame that the
// window was placed for. Then tells that it has asked, once: nothing is
// followed after that.
class FrameCheckedOnShow : public QObject {
    Q_OBJECT

public:
    // `ask` answers with the frame in logical pixels, or none where it
    // cannot tell. Watches `window` until its first exposure.
    FrameCheckedOnShow(QWindow& window, std::function<std::optional<QMarginsF>()> ask);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void Answered(QMarginsF frame);
    void Checked();

private:
    QPointer<QWindow> window_;
    std::function<std::optional<QMarginsF>()> ask_;
};

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "modal_watchdog.h"

#include <QAbstractButton>
#include <QApplication>

// Polls every 20 ms for an active modal widget; the timer also fires inside a box's own event
// loop, so Check can close it while the test is blocked there.
ModalWatchdog::ModalWatchdog()
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::Check);
    timer_.start(20);
}

void ModalWatchdog::Check()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!expected_ || box == nullptr) {
        unexpected_.push_back(modal->windowTitle());
        modal->close();
        return;
    }
    // Recorded before the click, since closing may destroy the box.
    answered_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                         static_cast<int>(box->buttons().size())});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->close();
}

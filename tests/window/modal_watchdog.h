// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Answers message boxes while a GUI test runs, so that no test can hang on
// one: an expected message box is recorded and closed with OK, an unexpected
// one is recorded as a failure and closed.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

struct SeenMessageBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
    int ButtonCount;
};

class ModalWatchdog : public QObject {
public:
    ModalWatchdog();

    void ExpectMessageBoxes(bool expected) { expected_ = expected; }
    const std::vector<SeenMessageBox>& Answered() const { return answered_; }
    const std::vector<QString>& Unexpected() const { return unexpected_; }

private:
    void Check();

    QTimer timer_;
    bool expected_ = false;
    std::vector<SeenMessageBox> answered_;
    std::vector<QString> unexpected_;
};

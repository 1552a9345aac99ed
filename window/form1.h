// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The one window of Gnomone. The user types the height of an object and the
// length of its shadow into Text1 and Text2; every typed character passes
// FilterKey first, and every change of either text empties the result. A
// click of Command1 hands both texts to ReckonAltitude and shows what it
// returns in Text3. Just before it is first shown, the window scales itself
// and its controls to its monitor, and has the desktop layer size and centre
// it there, frame included (window_placement.h). app/main.cpp creates the
// window and shows it.

#include "reckoning.h"

#include <QMargins>
#include <QSize>
#include <QWidget>

class QEvent;
class QKeyEvent;
class QInputMethodEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;
class QShowEvent;
class WindowPlacement;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void ScaleToScreen();
    void FitWindowToScreen(const QScreen& display, QSize designClient, QMarginsF frame);
    bool InputKeyPress(const QKeyEvent& event);
    bool InputMethodCommit(QObject* input, const QInputMethodEvent& event);
    void InputChange();
    void Command1Click();

    Form1Values values_{};
    bool loaded_ = false;
    WindowPlacement* placement_;

    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QLineEdit* Text3;
    QLabel* Label1;
};

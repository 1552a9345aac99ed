#pragma once

// The one window of Gnomone. The user types the height of an object and the
// length of its shadow into Text1 and Text2; every typed character passes
// FilterKey first, and every change of either text empties the result. A
// click of Command1 hands both texts to ReckonAltitude and shows what it
// returns in Text3. app/main.cpp creates the window and shows it.

#include "reckoning.h"

#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

class FrameMargins;
class QEvent;
class QKeyEvent;
class QInputMethodEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    // The monitor the window opened on, or its present one if that is gone;
    // none once every monitor has gone.
    const QScreen* OpeningScreen() const;
    void ScaleToScreen();
    void FitWindowToScreen(QMargins frame);
    bool InputKeyPress(const QKeyEvent& event);
    bool InputMethodCommit(QObject* input, const QInputMethodEvent& event);
    void InputChange();
    void Command1Click();

    Form1Values values_{};
    bool loaded_ = false;
    FrameMargins* frame_;
    // The monitor the window opens on; the window may stray onto another
    // while the window manager takes it in.
    QPointer<QScreen> openingScreen_;
    QSize designClientSize_;

    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QLineEdit* Text3;
    QLabel* Label1;
};

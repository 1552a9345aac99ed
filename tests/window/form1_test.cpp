// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "form1.h"
#include "modal_watchdog.h"
#include "offscreen_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Drives a real Form1 through Qt Test and checks what a user would see: layout, fonts, texts, key
// filtering, the computed result and the tab order. Every test function and data row gets a new
// form, with a ModalWatchdog beside it that answers message boxes. Control finds a control by
// object name, Text picks one of the three line edits, and ShowResultFor fills both inputs and
// clicks the button. Keys take two routes: PressRealKey and PressCtrl send them straight to a
// widget with keyboard-like text, while QTest::keyClick builds its own.
const QString ThreeOverFour = QStringLiteral("36\u00B0 52'");

// A key as a real keyboard sends it: Ctrl with a letter carries the letter's
// control code as its text, which QTest::keyClick does not do.
void PressRealKey(QWidget* target, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

// Takes a lower-case letter, since both the key and the control code are offsets from 'a'. For 'c'
// the offset is 2, which gives Qt::Key_C and the text U+0003.
void PressCtrl(QWidget* target, char letter)
{
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
    PressRealKey(target, key, QString(QChar(letter - 'a' + 1)), Qt::ControlModifier);
}

} // namespace

// Qt Test finds the private slots by name and runs them in order; a slot ending in _data supplies
// the rows for the slot of the same name without that ending.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, and cleanup runs after it, so no text,
    // focus or undo history carries over. The clipboard belongs to the application and does carry
    // over.
    void init();
    void cleanup();

    void controlsHaveTheirDesignGeometryAtScaleOne();
    void controlsHaveTheirFonts();
    void controlsHaveTheirTextsAndNames();

    void typedCharactersAreFiltered_data();
    void typedCharactersAreFiltered();
    void commaWarnsOncePerCommaAndInsertsNothing();
    void composedTextIsFilteredWhole();
    void editingKeysWorkWithRealControlCodes();

    void everyChangeOfAnInputEmptiesTheResult_data();
    void everyChangeOfAnInputEmptiesTheResult();
    void rejectedKeyKeepsTheResult();

    void clickAndAltCGiveTheSameResult();
    void enterPressesTheFocusedButtonOnly();
    void resultCannotBeTypedIntoButCanBeCopied();
    void tabGoesRoundInOrder();

private:
    // Looks a control up by type and object name together, so a renamed control or one of another
    // class ends the whole run through qFatal. The form owns the result, which is valid until
    // cleanup.
    template <typename T> T* Control(const char* name) const
    {
        auto* control = form_->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control named %s", name);
        return control;
    }
    // Any n other than 1 or 2 gives Text3, the result box.
    QLineEdit* Text(int n) const { return Control<QLineEdit>(n == 1 ? "Text1" : n == 2 ? "Text2" : "Text3"); }
    void ShowResultFor(const char* height, const char* shadow);

    std::unique_ptr<Form1> form_;
    std::unique_ptr<ModalWatchdog> watchdog_;
};

void Form1Test::init()
{
    // The watchdog comes first so that it is already polling if building or showing the form
    // raises a message box.
    watchdog_ = std::make_unique<ModalWatchdog>();
    form_ = std::make_unique<Form1>();
    form_->show();
    form_->activateWindow();
    // Without an active window there is no focus widget, and the focus and shortcut checks would
    // fail for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void Form1Test::cleanup()
{
    // The form goes while the watchdog still exists, so a box raised during its destruction is
    // recorded too. If the comparison fails, cleanup returns early and the next init replaces the
    // old watchdog.
    form_.reset();
    QCOMPARE(watchdog_->Unexpected().size(), 0u);
    watchdog_.reset();
}

// Sets the texts without key events, so the key filter has no part in it. The click runs the
// button's handler before it returns.
void Form1Test::ShowResultFor(const char* height, const char* shadow)
{
    Text(1)->setText(QString::fromLatin1(height));
    Text(2)->setText(QString::fromLatin1(shadow));
    Control<QPushButton>("Command1")->click();
}

// These pixel values hold where the form scales by one, as on the default 1024x768 test screen; a
// platform chosen through the environment may give others.
void Form1Test::controlsHaveTheirDesignGeometryAtScaleOne()
{
    // 96 dots per inch: 15 twips to the pixel.
    QCOMPARE(form_->size(), QSize(312, 216));
    QCOMPARE(Control<QLabel>("Label2")->geometry(), QRect(24, 24, 97, 25));
    QCOMPARE(Control<QLabel>("Label3")->geometry(), QRect(136, 24, 113, 25));
    QCOMPARE(Text(1)->geometry(), QRect(24, 40, 97, 33));
    QCOMPARE(Text(2)->geometry(), QRect(136, 40, 105, 33));
    QCOMPARE(Control<QPushButton>("Command1")->geometry(), QRect(24, 88, 217, 33));
    QCOMPARE(Text(3)->geometry(), QRect(24, 136, 217, 33));
    QCOMPARE(Control<QLabel>("Label1")->geometry(), QRect(24, 184, 201, 33));
}

void Form1Test::controlsHaveTheirFonts()
{
    QCOMPARE(form_->font().pointSizeF(), 9.75);
    QCOMPARE(form_->font().weight(), QFont::Normal);
    // Looked up as QWidget because labels and button are of different classes and the font is all
    // that matters here.
    for (const char* name : {"Label1", "Label2", "Label3", "Command1"}) {
        const QFont font = Control<QWidget>(name)->font();
        QCOMPARE(font.pointSizeF(), 9.75);
        QCOMPARE(font.weight(), QFont::Normal);
    }
    for (int n : {1, 2, 3}) {
        const QFont font = Text(n)->font();
        QCOMPARE(font.pointSizeF(), 18.0);
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }
    // MS Sans Serif where the system has it, else the nearest face that it
    // has, named alone, so that Qt goes through no fallbacks for it.
    const QStringList faces{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    // Takes the first installed family in order of preference. The check after it guards the
    // dereference of face, so a system with none of the four fails here.
    const auto face = std::find_if(faces.begin(), faces.end(), QFontDatabase::hasFamily);
    QVERIFY(face != faces.end());
    for (const char* name : {"Text1", "Label2", "Command1"})
        QCOMPARE(Control<QWidget>(name)->font().families(), QStringList{*face});
    // The controls' fonts are their own: a change of the window's font
    // leaves them as they are.
    QFont larger = form_->font();
    larger.setPointSizeF(20);
    // Qt passes a window's font on to its children for each attribute they have not set
    // themselves. The sizes below stay put because the controls set their own.
    form_->setFont(larger);
    QCOMPARE(Text(1)->font().pointSizeF(), 18.0);
    QCOMPARE(Control<QLabel>("Label2")->font().pointSizeF(), 9.75);
}

void Form1Test::controlsHaveTheirTextsAndNames()
{
    QCOMPARE(Control<QLabel>("Label2")->text(), QStringLiteral("Altezza oggetto"));
    QCOMPARE(Control<QLabel>("Label3")->text(), QStringLiteral("Lunghezza ombra"));
    QCOMPARE(Control<QPushButton>("Command1")->text(), QStringLiteral("&Calcola l'altezza angolare del Sole"));
    QVERIFY(Control<QLabel>("Label1")->text().startsWith(QStringLiteral("https://")));
    QVERIFY(form_->windowTitle().startsWith(QStringLiteral("Gnomone")));
    QVERIFY(Text(1)->text().isEmpty() && Text(2)->text().isEmpty() && Text(3)->text().isEmpty());

    // alignment() also holds the vertical bits, so the mask is needed to compare the horizontal
    // part alone.
    QCOMPARE(Text(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(Text(2)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(Text(3)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(Text(3)->isReadOnly() && !Text(1)->isReadOnly() && !Text(2)->isReadOnly());

    QCOMPARE(Control<QLabel>("Label2")->buddy(), Text(1));
    QCOMPARE(Control<QLabel>("Label3")->buddy(), Text(2));
    QCOMPARE(Text(1)->accessibleName(), QStringLiteral("Altezza oggetto"));
    QCOMPARE(Text(2)->accessibleName(), QStringLiteral("Lunghezza ombra"));
    // No label has the result box as its buddy in these checks, so its accessible name only has to
    // exist and differ from that of the first input.
    QVERIFY(!Text(3)->accessibleName().isEmpty());
    QVERIFY(Text(3)->accessibleName() != Text(1)->accessibleName());

    const QList<QSize> iconSizes = form_->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    QCOMPARE(QApplication::focusWidget(), Text(1));
}

// Each row types one key after a "5": an accepted character gives "50" or "5.", a refused one
// leaves "5". The comma is left out because it raises a message box, and has a test of its own.
void Form1Test::typedCharactersAreFiltered_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // Keys and modifiers travel as int, and the test casts them back to their Qt types.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int none = Qt::NoModifier;
    QTest::newRow("zero") << int(Qt::Key_0) << QStringLiteral("0") << none << QStringLiteral("50");
    QTest::newRow("nine") << int(Qt::Key_9) << QStringLiteral("9") << none << QStringLiteral("59");
    QTest::newRow("point") << int(Qt::Key_Period) << QStringLiteral(".") << none << QStringLiteral("5.");
    // Slash and colon are the neighbours of '0' and '9' in ASCII, so a digit range that is one too
    // wide on either side shows up in these two rows.
    QTest::newRow("slash") << int(Qt::Key_Slash) << QStringLiteral("/") << none << QStringLiteral("5");
    QTest::newRow("colon") << int(Qt::Key_Colon) << QStringLiteral(":") << none << QStringLiteral("5");
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a") << none << QStringLiteral("5");
    QTest::newRow("exponent") << int(Qt::Key_E) << QStringLiteral("E") << int(Qt::ShiftModifier) << QStringLiteral("5");
    QTest::newRow("space") << int(Qt::Key_Space) << QStringLiteral(" ") << none << QStringLiteral("5");
    QTest::newRow("minus") << int(Qt::Key_Minus) << QStringLiteral("-") << none << QStringLiteral("5");
    QTest::newRow("plus") << int(Qt::Key_Plus) << QStringLiteral("+") << none << QStringLiteral("5");
    QTest::newRow("accented") << int(Qt::Key_Egrave) << QStringLiteral("\u00E8") << none << QStringLiteral("5");
    QTest::newRow("ideograph") << int(Qt::Key_unknown) << QStringLiteral("\u4E2D") << none << QStringLiteral("5");
    // This character lies outside the basic plane, so its text is two QChars, a surrogate pair,
    // rather than one.
    QTest::newRow("emoji") << int(Qt::Key_unknown) << QStringLiteral("\U0001F600") << none << QStringLiteral("5");
    QTest::newRow("alt letter") << int(Qt::Key_X) << QStringLiteral("x") << int(Qt::AltModifier) << QStringLiteral("5");
    QTest::newRow("keypad digit") << int(Qt::Key_7) << QStringLiteral("7") << int(Qt::KeypadModifier)
                                  << QStringLiteral("57");
}

void Form1Test::typedCharactersAreFiltered()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    for (int n : {1, 2}) {
        // setText leaves the cursor at the end, which is why an accepted character lands after the
        // 5.
        Text(n)->setText(QStringLiteral("5"));
        PressRealKey(Text(n), static_cast<Qt::Key>(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Text(n)->text(), expected);
    }
}

void Form1Test::commaWarnsOncePerCommaAndInsertsNothing()
{
    // Without this the watchdog would record the warning as unexpected and cleanup would fail the
    // test.
    watchdog_->ExpectMessageBoxes(true);
    // The result is the arctangent of height over shadow: atan(3/4) is 36.87 degrees, and 0.87 of
    // a degree is 52 minutes.
    ShowResultFor("3", "4");
    Text(1)->setFocus();
    QTest::keyClick(Text(1), ',');
    QTest::keyClick(Text(1), ',');

    // Read without waiting, so each keyClick must return only after its box has been shown and
    // answered.
    QCOMPARE(watchdog_->Answered().size(), 2u);
    // Refers into the watchdog's vector, which may move its elements when another box is recorded.
    // The comma sent to Text2 further down does that, so warning must not be used after it.
    const SeenMessageBox& warning = watchdog_->Answered().front();
    QCOMPARE(warning.Title, QStringLiteral("Separazione decimale"));
    QCOMPARE(warning.Text, QStringLiteral("Usare il punto al posto della virgola decimale!"));
    QCOMPARE(warning.Icon, QMessageBox::Warning);
    QCOMPARE(warning.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // standardButtons() does not report custom buttons, so the count is what shows that OK stands
    // alone.
    QCOMPARE(warning.ButtonCount, 1);
    QCOMPARE(Text(1)->text(), QStringLiteral("3"));
    QCOMPARE(Text(3)->text(), ThreeOverFour);

    QTest::keyClick(Text(2), ',');
    QCOMPARE(watchdog_->Answered().size(), 3u);
    QCOMPARE(Text(2)->text(), QStringLiteral("4"));
}

void Form1Test::composedTextIsFilteredWhole()
{
    // Delivers text as an input method does, in one event without key presses, so a filter that
    // looks at keys alone would miss it.
    auto commit = [this](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(Text(1), &event);
    };
    commit(QStringLiteral("12"));
    QCOMPARE(Text(1)->text(), QStringLiteral("12"));
    // One refused character rejects the whole commit: the 3 is not inserted either.
    commit(QStringLiteral("3\u4E2D"));
    QCOMPARE(Text(1)->text(), QStringLiteral("12"));

    // Allowed from here on, so a warning raised by the two commits above would fail in cleanup.
    watchdog_->ExpectMessageBoxes(true);
    commit(QStringLiteral(","));
    QCOMPARE(watchdog_->Answered().size(), 1u);
    QCOMPARE(Text(1)->text(), QStringLiteral("12"));
}

// Backspace, Delete and the Ctrl shortcuts arrive with control codes as their text. A filter that
// refused everything except digits and the point would block them, so each must still do its
// editing work.
void Form1Test::editingKeysWorkWithRealControlCodes()
{
    QLineEdit* box = Text(1);
    box->setText(QStringLiteral("12.5"));

    PressRealKey(box, Qt::Key_Backspace, QStringLiteral("\b"));
    QCOMPARE(box->text(), QStringLiteral("12."));
    // With the cursor at the start, Delete takes the 1 and turns "12." into "2.".
    PressRealKey(box, Qt::Key_Home, QString());
    PressRealKey(box, Qt::Key_Delete, QStringLiteral("\u007F"));
    QCOMPARE(box->text(), QStringLiteral("2."));

    PressCtrl(box, 'a');
    PressCtrl(box, 'c');
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2."));
    PressCtrl(box, 'x');
    QCOMPARE(box->text(), QString());
    // Pasting twice gives "2.2.", so two points are accepted in the box. Undo then takes back the
    // second paste alone.
    PressCtrl(box, 'v');
    PressCtrl(box, 'v');
    QCOMPARE(box->text(), QStringLiteral("2.2."));
    PressCtrl(box, 'z');
    QCOMPARE(box->text(), QStringLiteral("2."));

    // The same keys as Qt Test builds them, with the letter as their text.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("2."));
}

// Two inputs with six kinds of change make twelve rows, named like "Text1 menu paste". Each name
// must match a branch in the test; one without a branch would change nothing, and the result would
// still be there at the end.
void Form1Test::everyChangeOfAnInputEmptiesTheResult_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("change");
    for (int input : {1, 2}) {
        for (const char* change : {"digit", "backspace", "cut", "paste", "menu paste", "undo"})
            QTest::addRow("Text%d %s", input, change) << input << QString::fromLatin1(change);
    }
}

void Form1Test::everyChangeOfAnInputEmptiesTheResult()
{
    QFETCH(int, input);
    QFETCH(QString, change);
    QLineEdit* box = Text(input);
    // Set for each row because the cut row overwrites the clipboard. The 7 makes sure that pasting
    // really changes the text.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    box->setFocus();
    // Typed rather than set, so that there is something to undo.
    PressRealKey(box, Qt::Key_1, QStringLiteral("1"));
    // The other input is still empty. The click must put some text in the result all the same, and
    // without a message box, as none is expected here.
    Control<QPushButton>("Command1")->click();
    QVERIFY(!Text(3)->text().isEmpty());

    if (change == QLatin1String("digit")) {
        PressRealKey(box, Qt::Key_2, QStringLiteral("2"));
    } else if (change == QLatin1String("backspace")) {
        PressRealKey(box, Qt::Key_Backspace, QStringLiteral("\b"));
    } else if (change == QLatin1String("cut")) {
        PressCtrl(box, 'a');
        PressCtrl(box, 'x');
    } else if (change == QLatin1String("paste")) {
        PressCtrl(box, 'v');
    } else if (change == QLatin1String("menu paste")) {
        // Calls the slot directly, with no key event, so the result must be emptied by the change
        // of text and not by a key handler.
        box->paste();
    } else if (change == QLatin1String("undo")) {
        PressCtrl(box, 'z');
    }
    QCOMPARE(Text(3)->text(), QString());
}

// The counterpart of the test above: a key that leaves the input unchanged must also leave the
// result standing.
void Form1Test::rejectedKeyKeepsTheResult()
{
    ShowResultFor("3", "4");
    for (int n : {1, 2}) {
        PressRealKey(Text(n), Qt::Key_A, QStringLiteral("a"));
        PressRealKey(Text(n), Qt::Key_Minus, QStringLiteral("-"));
        QCOMPARE(Text(3)->text(), ThreeOverFour);
    }
}

void Form1Test::clickAndAltCGiveTheSameResult()
{
    QTest::keyClicks(Text(1), QStringLiteral("1"));
    QTest::keyClicks(Text(2), QStringLiteral("2"));
    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
    const QString clicked = Text(3)->text();
    // atan(1/2) is 26.565 degrees, and 0.565 x 60 is 33.9, so the minutes are rounded to 34 and
    // not cut to 33.
    QCOMPARE(clicked, QStringLiteral("26\u00B0 34'"));
    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(Text(3)->text(), clicked);

    // Emptied so that the comparison after Alt+C proves a new computation and not the text left by
    // the mouse click.
    Text(3)->clear();
    Text(2)->setFocus();
    QTest::keyClick(Text(2), Qt::Key_C, Qt::AltModifier);
    // A mnemonic presses the button visibly, and clicks when it comes up.
    QTRY_COMPARE(Text(3)->text(), clicked);
    // The c of the shortcut must not end up in the focused box.
    QCOMPARE(Text(2)->text(), QStringLiteral("2"));
}

// Keys go to the window, as a keyboard's do, so that they reach whichever
// control has the focus and, unhandled there, the window itself.
void Form1Test::enterPressesTheFocusedButtonOnly()
{
    QTest::keyClicks(Text(1), QStringLiteral("3"));
    QTest::keyClicks(Text(2), QStringLiteral("4"));
    // The native window exists because init has shown the form; before that the handle would be
    // null.
    QWindow* window = form_->windowHandle();
    // The main Return key and the keypad's Enter are different keys in Qt, and the latter carries
    // the keypad modifier.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enterKeys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                   {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : enterKeys) {
        for (int n : {1, 2}) {
            Text(n)->setFocus();
            QTest::keyClick(window, key, modifiers);
            QCOMPARE(Text(3)->text(), QString());
        }
        Control<QPushButton>("Command1")->setFocus();
        QTest::keyClick(window, key, modifiers);
        QCOMPARE(Text(3)->text(), ThreeOverFour);
        // The next round expects an empty result while an input has the focus, so the text from
        // this one must go.
        Text(3)->clear();
    }
}

// Read-only must block typing and Backspace yet leave selecting and copying by keyboard working.
void Form1Test::resultCannotBeTypedIntoButCanBeCopied()
{
    ShowResultFor("3", "4");
    QLineEdit* result = Text(3);
    result->setFocus();
    QTest::keyClicks(result, QStringLiteral("12"));
    PressRealKey(result, Qt::Key_Backspace, QStringLiteral("\b"));
    QCOMPARE(result->text(), ThreeOverFour);
    PressCtrl(result, 'a');
    PressCtrl(result, 'c');
    QCOMPARE(QApplication::clipboard()->text(), ThreeOverFour);
}

void Form1Test::tabGoesRoundInOrder()
{
    QCOMPARE(QApplication::focusWidget(), Text(1));
    // Starts from Text1, which has the focus after init, and ends there, so the last step checks
    // the wrap-around. No label takes a stop.
    const QList<QWidget*> order{Text(2), Control<QPushButton>("Command1"), Text(3), Text(1)};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

int main(int argc, char** argv)
{
    // Must come before QApplication, which reads the platform from the environment when it is
    // constructed. qExec returns the number of failures, so the process exits with 0 when all
    // passed.
    UseOffscreenPlatformUnlessChosen();
    QApplication application(argc, argv);
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Runs once for each screen that ctest describes to the offscreen platform,
// and checks the window as it stands after it was first shown there.
#include "form1.h"
#include "offscreen_platform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <map>

namespace {

struct ExpectedWindow {
    double factor;
    QRect text1;
    QRect label2;
    QRect command1;
    double textBoxFontSize;
    double windowFontSize;
    QSize clientSize;
};

// By the screen's height in logical pixels, at 96 dots per inch. The client
// size is what is left of the scaled outer size, the offscreen platform's
// frame of 2 pixels a side included.
const std::map<int, ExpectedWindow> ExpectedByScreenHeight{
    {768, {1.0, {24, 40, 97, 33}, {24, 24, 97, 25}, {24, 88, 217, 33}, 18.0, 9.75, {312, 216}}},
    {600, {0.78125, {19, 31, 76, 26}, {19, 19, 76, 20}, {19, 69, 170, 26}, 14.0625, 7.6171875, {243, 168}}},
    {960, {1.25, {30, 50, 121, 41}, {30, 30, 121, 31}, {30, 110, 271, 41}, 22.5, 12.1875, {391, 271}}},
    // 3840x2160 device pixels at a device pixel ratio of 2; the offscreen
    // platform takes the screen in logical pixels.
    {1080, {1.40625, {34, 56, 136, 46}, {34, 34, 136, 35}, {34, 124, 305, 46}, 25.3125, 13.7109375, {440, 305}}},
};

// The bottom edge of the lowest row of a label's own pixels that holds ink,
// in the form's coordinates; -1 when the label shows no ink at all.
int InkBottom(const QLabel& label)
{
    const QImage image = const_cast<QLabel&>(label).grab().toImage();
    const int background = qGray(label.palette().color(QPalette::Window).rgb());
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < background - 64)
                lowest = y;
        }
    }
    if (lowest < 0)
        return -1;
    return label.y() + static_cast<int>(std::ceil((lowest + 1) / image.devicePixelRatio()));
}

} // namespace

class ScaleToScreenTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndControlsFitTheScreen();
    void nothingScalesTwice();
    void captionsStayClearOfTheirBoxes();
};

void ScaleToScreenTest::windowAndControlsFitTheScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const auto expected = ExpectedByScreenHeight.find(screen->geometry().height());
    QVERIFY2(expected != ExpectedByScreenHeight.end(), "no expectations for this screen's height");
    const ExpectedWindow& want = expected->second;

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Text1"))->geometry(), want.text1);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label2"))->geometry(), want.label2);
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Command1"))->geometry(), want.command1);
    for (const char* box : {"Text1", "Text2", "Text3"})
        QCOMPARE(form.findChild<QLineEdit*>(QString::fromLatin1(box))->font().pointSizeF(), want.textBoxFontSize);
    // The labels and the button carry the window's size as fonts of their own:
    // scaled once with the window's, not twice.
    QCOMPARE(form.font().pointSizeF(), want.windowFontSize);
    for (const char* control : {"Label1", "Label2", "Label3", "Command1"})
        QCOMPARE(form.findChild<QWidget*>(QString::fromLatin1(control))->font().pointSizeF(), want.windowFontSize);

    const QRect frame = form.frameGeometry();
    const QRect screenArea = screen->geometry();
    QVERIFY2(qAbs((frame.left() - screenArea.left()) - (screenArea.right() - frame.right())) <= 1,
             "not centred across");
    QVERIFY2(qAbs((frame.top() - screenArea.top()) - (screenArea.bottom() - frame.bottom())) <= 1,
             "not centred up and down");
    QCOMPARE(form.size(), want.clientSize);
}

void ScaleToScreenTest::nothingScalesTwice()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    const QRect placed = text1->geometry();
    const double fontSize = text1->font().pointSizeF();

    form.hide();
    form.show();
    form.resize(form.width() * 2, form.height() * 2);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(text1->geometry(), placed);
    QCOMPARE(text1->font().pointSizeF(), fontSize);
}

void ScaleToScreenTest::captionsStayClearOfTheirBoxes()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (const char* name : {"Label2", "Label3"}) {
        const auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
        const int inkBottom = InkBottom(*label);
        QVERIFY2(inkBottom > label->y(), name);
        const int boxTop = label->buddy()->y();
        QVERIFY2(inkBottom <= boxTop, qPrintable(QStringLiteral("%1 reaches row %2, its box starts at %3")
                                                     .arg(QString::fromLatin1(name))
                                                     .arg(inkBottom)
                                                     .arg(boxTop)));
    }
}

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessChosen();
    QApplication application(argc, argv);
    ScaleToScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scale_to_screen_test.moc"

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// On two monitors side by side, the primary 1920x1080 one at the right and a
// 1280x1024 one at the left, the window opens on the monitor under the
// pointer, or on the primary one when the pointer is on neither, and is
// scaled by that monitor's height and centred on it.
// The offscreen platform makes the first screen by name its primary one.
#include "form1.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

class TwoMonitorsTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheMonitorUnderThePointer_data();
    void opensOnTheMonitorUnderThePointer();
};

void TwoMonitorsTest::opensOnTheMonitorUnderThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("monitor");
    QTest::addColumn<double>("textBoxFontSize");

    QTest::newRow("pointer on the left monitor")
        << QPoint(640, 500) << QStringLiteral("secondary-left") << 18.0 * 1024 / 768;
    QTest::newRow("pointer on the primary monitor")
        << QPoint(2240, 540) << QStringLiteral("primary-right") << 18.0 * 1080 / 768;
    QTest::newRow("pointer below the left monitor, on neither")
        << QPoint(640, 1060) << QStringLiteral("primary-right") << 18.0 * 1080 / 768;
}

void TwoMonitorsTest::opensOnTheMonitorUnderThePointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(QString, monitor);
    QFETCH(double, textBoxFontSize);
    QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("primary-right"));
    QCursor::setPos(pointer);
    QCOMPARE(QCursor::pos(), pointer);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.screen()->name(), monitor);
    const auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(text1->font().pointSizeF(), textBoxFontSize);
    const QRect frame = form.frameGeometry();
    const QRect screenArea = form.screen()->geometry();
    QVERIFY2(qAbs((frame.left() - screenArea.left()) - (screenArea.right() - frame.right())) <= 1,
             "not centred across");
    QVERIFY2(qAbs((frame.top() - screenArea.top()) - (screenArea.bottom() - frame.bottom())) <= 1,
             "not centred up and down");
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" GNOMONE_TEST_SCREENS "/two-monitors.json");
    QApplication application(argc, argv);
    TwoMonitorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "two_monitors_test.moc"

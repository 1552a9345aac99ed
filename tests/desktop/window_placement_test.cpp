// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A window placed before its first map, with a stand-in for the window
// system that has told the frame by the map, or tells it only after the map,
// or never, and that may tell another frame after the map, as an X11
// manager may once it draws it; and
// with one that tells it at once and may tell another once the window is
// shown, as the desktop window manager on Windows does.
#include "frame_checked_on_show.h"
#include "placed_window.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

Q_DECLARE_METATYPE(QList<QMarginsF>)
Q_DECLARE_METATYPE(std::optional<QMarginsF>)

namespace {

const QMarginsF Told(4, 30, 4, 4);
const QMarginsF Drawn(0, 36, 0, 0);

class StandInWindow : public PlatformWindow {
public:
    // Has told `atMap` by the window's first map.
    explicit StandInWindow(std::optional<QMarginsF> atMap) : atMap_(atMap) {}

    std::optional<QMarginsF> FrameAtMap() override { return atMap_; }
    bool ProgramPlacesWindows() const override { return true; }

    void TellAfterMap(QMarginsF frame) { emit FrameTold(frame); }

private:
    std::optional<QMarginsF> atMap_;
};

// Tells the frame at once, as the desktop window manager on Windows does: it
// answers `beforeShow` until the window is exposed, and `onceShown` after,
// which may be none.
class ShownFrameStandIn : public PlatformWindow {
public:
    ShownFrameStandIn(QWindow& window, QMarginsF beforeShow, std::optional<QMarginsF> onceShown)
        : window_(window),
          beforeShow_(beforeShow),
          onceShown_(onceShown),
          checkedOnShow_(window, [this] { return Answer(); })
    {
        connect(&checkedOnShow_, &FrameCheckedOnShow::Answered, this, &PlatformWindow::FrameTold);
        connect(&checkedOnShow_, &FrameCheckedOnShow::Checked, this, &PlatformWindow::FrameSettled);
    }

    std::optional<QMarginsF> FrameAtMap() override { return Answer().value_or(QMarginsF{}); }
    bool ProgramPlacesWindows() const override { return true; }

private:
    std::optional<QMarginsF> Answer() const { return window_.isExposed() ? onceShown_ : beforeShow_; }

    const QWindow& window_;
    QMarginsF beforeShow_;
    std::optional<QMarginsF> onceShown_;
    FrameCheckedOnShow checkedOnShow_;
};

// Where the client area goes on the 1024x768 screen when the window is
// centred, frame included; the frames here are whole pixels.
QPoint CentredClient(QMarginsF frame)
{
    const QMargins whole = frame.toMargins();
    const QSize outer = Client.grownBy(whole);
    return QPoint((1024 - outer.width()) / 2 + whole.left(), (768 - outer.height()) / 2 + whole.top());
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void mapsOnceAtItsPlaceAndIsPutRightForEachNewFrame_data();
    void mapsOnceAtItsPlaceAndIsPutRightForEachNewFrame();
    void isPutRightOnceWhereTheFrameDiffersOnceShown_data();
    void isPutRightOnceWhereTheFrameDiffersOnceShown();
    void isPutRightWhenMinimisedButNotWhenMaximised_data();
    void isPutRightWhenMinimisedButNotWhenMaximised();
};

void WindowPlacementTest::mapsOnceAtItsPlaceAndIsPutRightForEachNewFrame_data()
{
    QTest::addColumn<std::optional<QMarginsF>>("atMap");
    QTest::addColumn<QList<QMarginsF>>("toldAfterMap");
    QTest::addColumn<QList<QMarginsF>>("arrangements");

    using Frames = QList<QMarginsF>;
    const std::optional<QMarginsF> none;
    QTest::newRow("told by the map") << std::optional(Told) << Frames{} << Frames{Told};
    QTest::newRow("told by the map, and another twice after it")
        << std::optional(Told) << Frames{Drawn, Drawn} << Frames{Told, Drawn};
    QTest::newRow("told only after the map, twice") << none << Frames{Told, Told} << Frames{{}, Told};
    QTest::newRow("told only after the map, then another") << none << Frames{Told, Drawn} << Frames{{}, Told, Drawn};
    QTest::newRow("never told") << none << Frames{} << Frames{{}};
}

void WindowPlacementTest::mapsOnceAtItsPlaceAndIsPutRightForEachNewFrame()
{
    QFETCH(std::optional<QMarginsF>, atMap);
    QFETCH(QList<QMarginsF>, toldAfterMap);
    QFETCH(QList<QMarginsF>, arrangements);

    StandInWindow* platform = nullptr;
    PlacedWindow window([&](QWindow&) {
        auto made = std::make_unique<StandInWindow>(atMap);
        platform = made.get();
        return made;
    });
    QTimer::singleShot(0, &window, [&window] { window.eventsRan = true; });

    window.show();
    // show() returns with the window on show, arranged once, and nothing
    // else of the program has run meanwhile.
    QVERIFY(window.isVisible());
    QCOMPARE(window.arranged, QList<QMarginsF>{arrangements.first()});
    QVERIFY(!window.eventsRanBeforeArranged);
    QCOMPARE(window.geometry(), QRect(CentredClient(arrangements.first()), Client));
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window moves only for a frame other than the last one it was
    // arranged for, however often the window system tells it.
    for (QMarginsF frame : toldAfterMap)
        platform->TellAfterMap(frame);
    QTRY_COMPARE(window.arranged.size(), arrangements.size());
    QCoreApplication::processEvents();
    QCOMPARE(window.arranged, arrangements);
    QCOMPARE(window.geometry(), QRect(CentredClient(arrangements.last()), Client));
}

void WindowPlacementTest::isPutRightOnceWhereTheFrameDiffersOnceShown_data()
{
    QTest::addColumn<std::optional<QMarginsF>>("onceShown");
    QTest::addColumn<QList<QMarginsF>>("arrangements");

    const QMarginsF other(1, 31, 1, 1);
    QTest::newRow("the same once shown") << std::optional<QMarginsF>(Told) << QList<QMarginsF>{Told};
    QTest::newRow("another once shown") << std::optional<QMarginsF>(other) << QList<QMarginsF>{Told, other};
    QTest::newRow("none once shown") << std::optional<QMarginsF>() << QList<QMarginsF>{Told};
}

void WindowPlacementTest::isPutRightOnceWhereTheFrameDiffersOnceShown()
{
    QFETCH(std::optional<QMarginsF>, onceShown);
    QFETCH(QList<QMarginsF>, arrangements);

    // What the window had been arranged for each time it was said to follow
    // its frame no more.
    QList<QList<QMarginsF>> arrangedWhenSettled;
    PlacedWindow window([&](QWindow& native) {
        auto made = std::make_unique<ShownFrameStandIn>(native, Told, onceShown);
        QObject::connect(made.get(), &PlatformWindow::FrameSettled,
                         [&] { arrangedWhenSettled.append(window.arranged); });
        return made;
    });
    window.show();
    QCOMPARE(window.arranged, QList<QMarginsF>{Told});
    QCOMPARE(window.geometry(), QRect(CentredClient(Told), Client));

    // Exposed, the window has been asked about again; the answer comes
    // through the event loop, and the window follows its frame no more once
    // it has been put right for it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(window.arranged, arrangements);
    QCOMPARE(window.geometry(), QRect(CentredClient(arrangements.last()), Client));
    QCOMPARE(arrangedWhenSettled, QList<QList<QMarginsF>>{arrangements});
}

void WindowPlacementTest::isPutRightWhenMinimisedButNotWhenMaximised_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QList<QMarginsF>>("arrangements");

    // Mutter 48 has a new X11 window iconic until it has framed it, and
    // tells the frame meanwhile.
    QTest::newRow("minimised") << Qt::WindowMinimized << QList<QMarginsF>{Told, Drawn};
    QTest::newRow("maximised") << Qt::WindowMaximized << QList<QMarginsF>{Told};
    QTest::newRow("full screen") << Qt::WindowFullScreen << QList<QMarginsF>{Told};
}

void WindowPlacementTest::isPutRightWhenMinimisedButNotWhenMaximised()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QList<QMarginsF>, arrangements);

    StandInWindow* platform = nullptr;
    PlacedWindow window([&](QWindow&) {
        auto made = std::make_unique<StandInWindow>(Told);
        platform = made.get();
        return made;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(state);
    platform->TellAfterMap(Drawn);
    QCoreApplication::processEvents();
    QCOMPARE(window.arranged, arrangements);
}

QTEST_MAIN(WindowPlacementTest)

#include "window_placement_test.moc"

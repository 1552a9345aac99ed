// A window placed before its first map, with a stand-in for the window
// system that tells the frame at a chosen moment: while the map waits for
// it, after the deadline, only after the map, or never; and with one that
// tells it at once and may tell another once the window is shown, as the
// desktop window manager on Windows does.
#include "frame_checked_on_show.h"
#include "window_placement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

Q_DECLARE_METATYPE(QList<QMargins>)
Q_DECLARE_METATYPE(std::optional<QMargins>)

namespace {

constexpr QSize Client(200, 100);
const QMargins Told(4, 30, 4, 4);

class StandInWindow : public PlatformWindow {
public:
    // Tells the frame when asked from `answerAfterMs` after its making, or
    // never when that is negative; due to tell it within `dueWithinMs`.
    StandInWindow(int answerAfterMs, int dueWithinMs) : answerAfterMs_(answerAfterMs), due_(dueWithinMs)
    {
        sinceMade_.start();
    }

    std::optional<QMargins> Frame() override
    {
        if (answerAfterMs_ < 0 || sinceMade_.elapsed() < answerAfterMs_)
            return std::nullopt;
        return Told;
    }
    QDeadlineTimer FrameDue() const override { return due_; }
    bool ProgramPlacesWindows() const override { return true; }

    void TellAfterMap() { emit FrameTold(Told); }

private:
    int answerAfterMs_;
    QDeadlineTimer due_;
    QElapsedTimer sinceMade_;
};

// Tells the frame at once, as the desktop window manager on Windows does: it
// answers `beforeShow` until the window is exposed, and `onceShown` after,
// which may be none.
class ShownFrameStandIn : public PlatformWindow {
public:
    ShownFrameStandIn(QWindow& window, QMargins beforeShow, std::optional<QMargins> onceShown)
        : window_(window), beforeShow_(beforeShow), onceShown_(onceShown),
          checkedOnShow_(window, [this] { return Answer(); })
    {
        connect(&checkedOnShow_, &FrameCheckedOnShow::Differs, this, &PlatformWindow::FrameTold);
    }

    std::optional<QMargins> Frame() override
    {
        const QMargins frame = Answer().value_or(QMargins{});
        checkedOnShow_.Assume(frame);
        return frame;
    }
    QDeadlineTimer FrameDue() const override { return QDeadlineTimer(0); }
    bool ProgramPlacesWindows() const override { return true; }

private:
    std::optional<QMargins> Answer() const { return window_.isExposed() ? onceShown_ : beforeShow_; }

    const QWindow& window_;
    QMargins beforeShow_;
    std::optional<QMargins> onceShown_;
    FrameCheckedOnShow checkedOnShow_;
};

// A window that has itself centred on its screen just before its first map,
// and notes every frame it was arranged for. Its native window is made at
// once, for the platform unit, as the program's own are.
class PlacedWindow : public QWidget {
public:
    explicit PlacedWindow(const std::function<std::unique_ptr<PlatformWindow>(QWindow&)>& platformFor)
    {
        setObjectName(QStringLiteral("PlacedWindow"));
        winId();
        placement_ = new WindowPlacement(*this, platformFor(*windowHandle()));
    }

    QList<QMargins> arranged;
    // Whether anything of the event loop ran between show() and the first
    // arrangement.
    bool eventsRanBeforeArranged = false;
    bool eventsRan = false;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        placement_->BeforeFirstMap([this](QMargins frame) {
            if (arranged.isEmpty())
                eventsRanBeforeArranged = eventsRan;
            arranged.append(frame);
            placement_->Centre(Client, frame, screen()->geometry(), screen()->logicalDotsPerInch());
        });
    }

private:
    WindowPlacement* placement_;
};

// Where the client area goes on the 1024x768 screen when the window is
// centred, frame included.
QPoint CentredClient(QMargins frame)
{
    const QSize outer = Client.grownBy(frame);
    return QPoint((1024 - outer.width()) / 2 + frame.left(), (768 - outer.height()) / 2 + frame.top());
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void mapsOnceAtItsPlaceAndIsPutRightOnceAfter_data();
    void mapsOnceAtItsPlaceAndIsPutRightOnceAfter();
    void isPutRightOnceWhereTheFrameDiffersOnceShown_data();
    void isPutRightOnceWhereTheFrameDiffersOnceShown();
};

void WindowPlacementTest::mapsOnceAtItsPlaceAndIsPutRightOnceAfter_data()
{
    QTest::addColumn<int>("answerAfterMs");
    QTest::addColumn<int>("dueWithinMs");
    QTest::addColumn<bool>("toldAfterMap");
    QTest::addColumn<QList<QMargins>>("arrangements");

    QTest::newRow("told while the map waits") << 20 << 2000 << false << QList<QMargins>{Told};
    QTest::newRow("told after the deadline") << -1 << 50 << true << QList<QMargins>{{}, Told};
    QTest::newRow("told only after the map") << -1 << 0 << true << QList<QMargins>{{}, Told};
    QTest::newRow("never told") << -1 << 50 << false << QList<QMargins>{{}};
}

void WindowPlacementTest::mapsOnceAtItsPlaceAndIsPutRightOnceAfter()
{
    QFETCH(int, answerAfterMs);
    QFETCH(int, dueWithinMs);
    QFETCH(bool, toldAfterMap);
    QFETCH(QList<QMargins>, arrangements);

    StandInWindow* platform = nullptr;
    PlacedWindow window([&](QWindow&) {
        auto made = std::make_unique<StandInWindow>(answerAfterMs, dueWithinMs);
        platform = made.get();
        return made;
    });
    QTimer::singleShot(0, &window, [&window] { window.eventsRan = true; });

    window.show();
    // show() returns with the window on show, arranged once, and nothing
    // else of the program has run meanwhile.
    QVERIFY(window.isVisible());
    QCOMPARE(window.arranged, QList<QMargins>{arrangements.first()});
    QVERIFY(!window.eventsRanBeforeArranged);
    QCOMPARE(window.geometry(), QRect(CentredClient(arrangements.first()), Client));
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (toldAfterMap) {
        // A window system that tells the frame twice moves the window once.
        platform->TellAfterMap();
        platform->TellAfterMap();
    }
    QTRY_COMPARE(window.arranged.size(), arrangements.size());
    QCoreApplication::processEvents();
    QCOMPARE(window.arranged, arrangements);
    QCOMPARE(window.geometry(), QRect(CentredClient(arrangements.last()), Client));
}

void WindowPlacementTest::isPutRightOnceWhereTheFrameDiffersOnceShown_data()
{
    QTest::addColumn<std::optional<QMargins>>("onceShown");
    QTest::addColumn<QList<QMargins>>("arrangements");

    const QMargins other(1, 31, 1, 1);
    QTest::newRow("the same once shown") << std::optional<QMargins>(Told) << QList<QMargins>{Told};
    QTest::newRow("another once shown") << std::optional<QMargins>(other) << QList<QMargins>{Told, other};
    QTest::newRow("none once shown") << std::optional<QMargins>() << QList<QMargins>{Told};
}

void WindowPlacementTest::isPutRightOnceWhereTheFrameDiffersOnceShown()
{
    QFETCH(std::optional<QMargins>, onceShown);
    QFETCH(QList<QMargins>, arrangements);

    PlacedWindow window([&](QWindow& native) { return std::make_unique<ShownFrameStandIn>(native, Told, onceShown); });
    window.show();
    QCOMPARE(window.arranged, QList<QMargins>{Told});
    QCOMPARE(window.geometry(), QRect(CentredClient(Told), Client));

    // Exposed, the window has been asked about again; the answer comes
    // through the event loop.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(window.arranged, arrangements);
    QCOMPARE(window.geometry(), QRect(CentredClient(arrangements.last()), Client));
}

QTEST_MAIN(WindowPlacementTest)

#include "window_placement_test.moc"

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A window placed on a real X server, with the X11 unit, under a stand-in
// for the window manager that answers the request for the frame at once,
// while the map waits, or not at all, writes the frame once, twice or three
// times in all as it manages the window, some of it after the map, soon or
// as late as a busy manager does, draws the last of them around the window,
// or never draws what it tells, and then, as a person would, takes another
// frame once start-up is over. The window follows the manager's writes
// through start-up, and then stops, without waking for nothing meanwhile,
// and does not follow the person's.
#include "placed_window.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

const QMarginsF Told(4, 30, 4, 4);
const QMarginsF Drawn(0, 36, 0, 0);
const QMarginsF Persons(2, 2, 2, 2);

using Clock = std::chrono::steady_clock;

// What the stand-in does.
struct Script {
    // Whether it lists the request among the hints it supports.
    bool ListsRequest;
    // How long after the request it answers with Told; none: never.
    std::optional<std::chrono::milliseconds> AnswerAfter;
    // Written as it manages the window, before it maps it, and after it,
    // AfterMapEvery apart, as a manager that decorates the window after the
    // map does.
    QList<QMarginsF> BeforeMap;
    QList<QMarginsF> AfterMap;
    std::chrono::milliseconds AfterMapEvery{200};
    // Whether it puts the window into a frame at all.
    bool FramesWindow = true;
    // Whether it draws each frame it writes after the map, as mutter does
    // once it takes the desktop's scale for frames.
    bool RedrawsAfterMap = false;
};

// What the placement said at debug level.
QStringList said;
const QString NoLongerFollows = QStringLiteral("PlacedWindow no longer follows its frame");

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window manager in a thread of its own, on a connection of its own, that
// follows the script, frames the window in a window of its own with the
// frame `drawn`, honours the window's requests to be moved, and takes the
// person's frame when told to.
class StandInManager {
public:
    StandInManager(Script script, QMarginsF drawn) : script_(std::move(script)), drawn_(drawn)
    {
        connection_ = xcb_connect(nullptr, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_atom_t check = Intern(connection_, "_NET_SUPPORTING_WM_CHECK");
        const xcb_atom_t supported = Intern(connection_, "_NET_SUPPORTED");
        requestAtom_ = Intern(connection_, "_NET_REQUEST_FRAME_EXTENTS");
        extentsAtom_ = Intern(connection_, "_NET_FRAME_EXTENTS");
        const xcb_atom_t name = Intern(connection_, "_NET_WM_NAME");
        const xcb_atom_t utf8 = Intern(connection_, "UTF8_STRING");

        const xcb_window_t own = xcb_generate_id(connection_);
        xcb_create_window(connection_, 0, own, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        for (xcb_window_t window : {root_, own})
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, check, XCB_ATOM_WINDOW, 32, 1, &own);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, own, name, utf8, 8, 8, "Stand-in");
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, supported, XCB_ATOM_ATOM, 32,
                            script_.ListsRequest ? 1 : 0, &requestAtom_);
        const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused(
            xcb_request_check(connection_,
                              xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &redirect)),
            &std::free);
        managing_ = !refused;
        if (pipe(orders_.data()) == 0)
            thread_ = std::thread([this] { Run(); });
    }

    ~StandInManager()
    {
        if (thread_.joinable()) {
            Tell(Stop);
            thread_.join();
            close(orders_[0]);
            close(orders_[1]);
        }
        xcb_disconnect(connection_);
    }

    bool Managing() const { return managing_ && thread_.joinable(); }
    void TakePersonsFrame() { Tell(PersonsTurn); }
    // Whether the person's frame has been written, and the X server has
    // told every client that watches the window.
    bool PersonWrote() const { return personWrote_; }

private:
    // What the test tells the thread, one byte each.
    static constexpr char Stop = 's';
    static constexpr char PersonsTurn = 'p';

    // A write to come.
    struct Due {
        Clock::time_point At;
        QMarginsF Frame;
    };

    void Tell(char order) { [[maybe_unused]] const auto written = write(orders_[1], &order, 1); }

    void Run()
    {
        std::array<pollfd, 2> watched{pollfd{xcb_get_file_descriptor(connection_), POLLIN, 0},
                                      pollfd{orders_[0], POLLIN, 0}};
        for (;;) {
            if (xcb_connection_has_error(connection_))
                return;
            if (watched[1].revents & POLLIN) {
                char order = Stop;
                if (read(orders_[0], &order, 1) != 1 || order == Stop)
                    return;
                Write(Persons);
                // Answered after the server has sent out the change.
                std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
                personWrote_ = true;
            }
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                Handle(*event);
                std::free(event);
            }
            std::erase_if(due_, [this](const Due& write) {
                if (Clock::now() < write.At)
                    return false;
                if (script_.RedrawsAfterMap)
                    Redraw(write.Frame);
                Write(write.Frame);
                return true;
            });
            xcb_flush(connection_);
            int timeout = -1;
            for (const Due& write : due_) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(write.At - Clock::now()).count();
                timeout = std::max(0, timeout < 0 ? static_cast<int>(left) : std::min(timeout, int(left)));
            }
            poll(watched.data(), watched.size(), timeout);
        }
    }

    void Handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.type == requestAtom_ && script_.AnswerAfter) {
                window_ = message.window;
                due_.push_back({Clock::now() + *script_.AnswerAfter, Told});
            }
            break;
        }
        case XCB_MAP_REQUEST: {
            window_ = reinterpret_cast<const xcb_map_request_event_t&>(event).window;
            if (script_.FramesWindow)
                Frame();
            for (QMarginsF frame : script_.BeforeMap)
                Write(frame);
            if (frame_ != XCB_WINDOW_NONE)
                xcb_map_window(connection_, frame_);
            xcb_map_window(connection_, window_);
            const Clock::time_point mapped = Clock::now();
            for (qsizetype i = 0; i < script_.AfterMap.size(); ++i)
                due_.push_back({mapped + (i + 1) * script_.AfterMapEvery, script_.AfterMap[i]});
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_configure_request_event_t&>(event);
            window_ = request.window;
            Place(request.x, request.y, request.width, request.height);
            break;
        }
        default:
            break;
        }
    }

    // Puts the window into a frame window of the manager's, at its place.
    void Frame()
    {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr), &std::free);
        const xcb_window_t frame = xcb_generate_id(connection_);
        // The window's own requests to be moved come here, as they came to
        // the root window before.
        const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, frame, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &redirect);
        xcb_reparent_window(connection_, window_, frame, 0, 0);
        frame_ = frame;
        if (geometry)
            Place(geometry->x, geometry->y, geometry->width, geometry->height);
    }

    // Gives the window the place and size asked, in its frame once it has
    // one.
    void Place(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height)
    {
        constexpr std::uint16_t all =
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
        if (frame_ == XCB_WINDOW_NONE) {
            const std::array<std::uint32_t, 4> asked{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                                     width, height};
            xcb_configure_window(connection_, window_, all, asked.data());
            return;
        }
        const auto left = static_cast<std::int32_t>(drawn_.left());
        const auto top = static_cast<std::int32_t>(drawn_.top());
        const std::array<std::uint32_t, 4> outer{
            static_cast<std::uint32_t>(x - left), static_cast<std::uint32_t>(y - top),
            static_cast<std::uint32_t>(width + left + static_cast<std::int32_t>(drawn_.right())),
            static_cast<std::uint32_t>(height + top + static_cast<std::int32_t>(drawn_.bottom()))};
        const std::array<std::uint32_t, 4> inner{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                                 width, height};
        xcb_configure_window(connection_, frame_, all, outer.data());
        xcb_configure_window(connection_, window_, all, inner.data());
    }

    // Draws another frame around the window, which stays where it is.
    void Redraw(QMarginsF frame)
    {
        using Geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>;
        const auto frameCookie = xcb_get_geometry(connection_, frame_);
        const auto windowCookie = xcb_get_geometry(connection_, window_);
        const Geometry outer(xcb_get_geometry_reply(connection_, frameCookie, nullptr), &std::free);
        const Geometry inner(xcb_get_geometry_reply(connection_, windowCookie, nullptr), &std::free);
        drawn_ = frame;
        if (outer && inner)
            Place(static_cast<std::int16_t>(outer->x + inner->x), static_cast<std::int16_t>(outer->y + inner->y),
                  inner->width, inner->height);
    }

    void Write(QMarginsF frame)
    {
        const std::array<std::uint32_t, 4> sides{
            static_cast<std::uint32_t>(frame.left()), static_cast<std::uint32_t>(frame.right()),
            static_cast<std::uint32_t>(frame.top()), static_cast<std::uint32_t>(frame.bottom())};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, extentsAtom_, XCB_ATOM_CARDINAL, 32, 4,
                            sides.data());
    }

    Script script_;
    QMarginsF drawn_;
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t requestAtom_;
    xcb_atom_t extentsAtom_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_window_t frame_ = XCB_WINDOW_NONE;
    bool managing_ = false;
    std::vector<Due> due_;
    std::atomic<bool> personWrote_ = false;
    std::array<int, 2> orders_{-1, -1};
    std::thread thread_;
};

} // namespace

Q_DECLARE_METATYPE(Script)

class X11WindowTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheManagersWritesAndNotThePersons_data();
    void followsTheManagersWritesAndNotThePersons();
};

void X11WindowTest::followsTheManagersWritesAndNotThePersons_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QMarginsF>("drawn");
    QTest::addColumn<QMarginsF>("atMap");
    QTest::addColumn<QMarginsF>("last");

    using std::chrono::milliseconds;
    const std::optional<milliseconds> never;
    const QMarginsF unknown;
    QTest::newRow("one write: the answer, at once") << Script{true, milliseconds(0), {}, {}} << Told << Told << Told;
    QTest::newRow("one write: the answer, while the map waits")
        << Script{true, milliseconds(50), {}, {}} << Told << Told << Told;
    QTest::newRow("one write, after the map, with no request")
        << Script{false, never, {}, {Drawn}} << Drawn << unknown << Drawn;
    QTest::newRow("one write, after the map, the request unanswered")
        << Script{true, never, {}, {Drawn}} << Drawn << unknown << Drawn;
    QTest::newRow("two writes: the answer, and another frame before the map")
        << Script{true, milliseconds(0), {Drawn}, {}} << Drawn << Told << Drawn;
    QTest::newRow("two writes, after the map, with no request")
        << Script{false, never, {}, {Told, Drawn}} << Drawn << unknown << Drawn;
    QTest::newRow("three writes: the answer, the same before the map, another after it")
        << Script{true, milliseconds(0), {Told}, {Drawn}} << Drawn << Told << Drawn;
    QTest::newRow("two writes: the answer, and another long after the map, by a busy manager")
        << Script{true, milliseconds(0), {}, {Drawn}, milliseconds(1500)} << Drawn << Told << Drawn;
    QTest::newRow("two writes, each drawn: the answer, and another as the manager takes the desktop's scale")
        << Script{true, milliseconds(0), {}, {Drawn}, milliseconds(1000), true, true} << Told << Told << Drawn;
    QTest::newRow("the answer, never drawn: the window is left in no frame")
        << Script{true, milliseconds(0), {}, {}, milliseconds(200), false} << Told << Told << Told;
    QTest::newRow("the answer, never drawn: the window is put into another frame")
        << Script{true, milliseconds(0), {}, {}} << Drawn << Told << Told;
}

namespace {

// Quit once the placement has said that it no longer follows the frame.
QEventLoop* startUp = nullptr;

} // namespace

void X11WindowTest::followsTheManagersWritesAndNotThePersons()
{
    QFETCH(Script, script);
    QFETCH(QMarginsF, drawn);
    QFETCH(QMarginsF, atMap);
    QFETCH(QMarginsF, last);

    StandInManager manager(script, drawn);
    QVERIFY2(manager.Managing(), "another window manager runs");
    QLoggingCategory::setFilterRules(QStringLiteral("gnomone.desktop.debug=true"));
    said.clear();
    const QtMessageHandler testsOwn =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            said.append(message);
            if (message == NoLongerFollows && startUp != nullptr)
                startUp->quit();
        });
    int wakes = 0;
    const QMetaObject::Connection counting =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [&wakes] { ++wakes; });
    PlacedWindow window;
    window.show();
    QCOMPARE(window.arranged, QList<QMarginsF>{atMap});

    // Start-up ends by the unit's own clock, which this one gives far
    // longer before it fails the test.
    QEventLoop loop;
    startUp = &loop;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!said.contains(NoLongerFollows))
        loop.exec();
    startUp = nullptr;
    disconnect(counting);
    QVERIFY2(said.contains(NoLongerFollows), "the window still follows its frame 30 seconds after its map");
    QCOMPARE(window.arranged.last(), last);
    // The event loop wakes for each of the window's few events as it comes
    // on screen; a unit that spins wakes it thousands of times a second.
    QVERIFY2(wakes < 100, qPrintable(QStringLiteral("the event loop woke %1 times").arg(wakes)));

    // The person's frame comes after the X server has sent it to every
    // client that watches the window, so that a unit still listening would
    // have its socket wake the event loop.
    const qsizetype arranged = window.arranged.size();
    manager.TakePersonsFrame();
    QTRY_VERIFY_WITH_TIMEOUT(manager.PersonWrote(), 10000);
    QCoreApplication::processEvents();
    qInstallMessageHandler(testsOwn);
    QCOMPARE(window.arranged.size(), arranged);
    QCOMPARE(said.count(NoLongerFollows), 1);
}

QTEST_MAIN(X11WindowTest)

#include "x11_window_test.moc"

// A window placed on a real X server, with the X11 unit, under a stand-in
// for the window manager that answers the request for the frame at once,
// while the map waits, or not at all, writes the frame once, twice or three
// times in all as it manages the window, some of it after the map, soon or
// as late as a busy manager does, draws the last of them around the window,
// and then, as a person would, takes another frame well after that. The
// window follows the manager's writes until the frame drawn is the one told,
// and not the person's.
#include "placed_window.h"

#include <QLoggingCategory>
#include <QTest>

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
};

// How long after the manager's last write the person takes another frame.
constexpr std::chrono::milliseconds PersonAfter(1000);

// What the placement said at debug level.
QStringList said;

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
// frame `drawn`, and honours the window's requests to be moved.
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
        if (pipe(stop_.data()) == 0)
            thread_ = std::thread([this] { Run(); });
    }

    ~StandInManager()
    {
        if (thread_.joinable()) {
            const char stop = 0;
            [[maybe_unused]] const auto written = write(stop_[1], &stop, 1);
            thread_.join();
            close(stop_[0]);
            close(stop_[1]);
        }
        xcb_disconnect(connection_);
    }

    bool Managing() const { return managing_ && thread_.joinable(); }
    // Whether the person's frame has been written, and the X server has
    // told every client that watches the window.
    bool PersonWrote() const { return personWrote_; }

private:
    // A write to come, and whether it is the person's.
    struct Due {
        Clock::time_point At;
        QMarginsF Frame;
        bool Persons = false;
    };

    void Run()
    {
        std::array<pollfd, 2> watched{pollfd{xcb_get_file_descriptor(connection_), POLLIN, 0},
                                      pollfd{stop_[0], POLLIN, 0}};
        while (!(watched[1].revents & POLLIN) && !xcb_connection_has_error(connection_)) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                Handle(*event);
                std::free(event);
            }
            std::erase_if(due_, [this](const Due& write) {
                if (Clock::now() < write.At)
                    return false;
                Write(write.Frame);
                if (write.Persons) {
                    // Answered after the server has sent out the change.
                    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
                    personWrote_ = true;
                }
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
            Frame();
            for (QMarginsF frame : script_.BeforeMap)
                Write(frame);
            xcb_map_window(connection_, frame_);
            xcb_map_window(connection_, window_);
            const Clock::time_point mapped = Clock::now();
            for (qsizetype i = 0; i < script_.AfterMap.size(); ++i)
                due_.push_back({mapped + (i + 1) * script_.AfterMapEvery, script_.AfterMap[i]});
            due_.push_back({mapped + script_.AfterMap.size() * script_.AfterMapEvery + PersonAfter, Persons, true});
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
    std::array<int, 2> stop_{-1, -1};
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
    QTest::addColumn<QMarginsF>("atMap");
    QTest::addColumn<QMarginsF>("last");

    using std::chrono::milliseconds;
    const std::optional<milliseconds> never;
    const QMarginsF unknown;
    QTest::newRow("one write: the answer, at once") << Script{true, milliseconds(0), {}, {}} << Told << Told;
    QTest::newRow("one write: the answer, while the map waits")
        << Script{true, milliseconds(50), {}, {}} << Told << Told;
    QTest::newRow("one write, after the map, with no request") << Script{false, never, {}, {Drawn}} << unknown << Drawn;
    QTest::newRow("one write, after the map, the request unanswered")
        << Script{true, never, {}, {Drawn}} << unknown << Drawn;
    QTest::newRow("two writes: the answer, and another frame before the map")
        << Script{true, milliseconds(0), {Drawn}, {}} << Told << Drawn;
    QTest::newRow("two writes, after the map, with no request")
        << Script{false, never, {}, {Told, Drawn}} << unknown << Drawn;
    QTest::newRow("three writes: the answer, the same before the map, another after it")
        << Script{true, milliseconds(0), {Told}, {Drawn}} << Told << Drawn;
    QTest::newRow("two writes: the answer, and another long after the map, by a busy manager")
        << Script{true, milliseconds(0), {}, {Drawn}, milliseconds(1500)} << Told << Drawn;
}

void X11WindowTest::followsTheManagersWritesAndNotThePersons()
{
    QFETCH(Script, script);
    QFETCH(QMarginsF, atMap);
    QFETCH(QMarginsF, last);

    const StandInManager manager(script, last);
    QVERIFY2(manager.Managing(), "another window manager runs");
    QLoggingCategory::setFilterRules(QStringLiteral("gnomone.desktop.debug=true"));
    said.clear();
    const QtMessageHandler testsOwn = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { said.append(message); });
    PlacedWindow window;
    window.show();
    QCOMPARE(window.arranged, QList<QMarginsF>{atMap});

    // The person's frame comes last, after the X server has sent it to the
    // unit, whose socket then wakes the event loop. Writes that come
    // together may be read as one, the last.
    QTRY_VERIFY_WITH_TIMEOUT(manager.PersonWrote(), 10000);
    QCoreApplication::processEvents();
    qInstallMessageHandler(testsOwn);
    QCOMPARE(window.arranged.last(), last);
    QVERIFY(!window.arranged.contains(Persons));
    QVERIFY(said.contains(QStringLiteral("PlacedWindow no longer follows its frame")));
}

QTEST_MAIN(X11WindowTest)

#include "x11_window_test.moc"

/*
 * Learns the size of a window's frame from an X11 window manager. The constructor looks for a
 * running manager, installs a filter on the application's native events and, where an early reply
 * can be expected, asks for the extents. Wait then blocks for what is left of the time limit, and
 * nativeEventFilter ends that wait when the property arrives. If Wait returns without an answer,
 * the filter stays installed and the next readable value goes out through KnownAfterWait. Both
 * paths share waited_, which decides whether a value is stored or signalled.
 */
#include "x11_frame_extents.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// How long a manager that takes the request gets to answer it, counted from
// the request. Managers answer within a few milliseconds; one that has just
// started may take tens.
constexpr qint64 AnswerTimeoutMs = 300;

// Replies from xcb are allocated with malloc and belong to the caller, so they need free, not
// delete.
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type, std::uint32_t maxLongs)
{
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maxLongs), nullptr));
}

// A window manager that follows the freedesktop window manager hints names
// a window of its own on the root window, and that window names itself.
// Returns that window, or none.
xcb_window_t ManagerWindow(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    // Lengths are in bytes: 4 is exactly one window id. A missing property has length 0 and ends
    // here.
    if (!onRoot || xcb_get_property_value_length(onRoot.get()) != 4)
        return xcb_window_t{XCB_WINDOW_NONE};
    const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(onRoot.get()));
    // A manager that has exited can leave its id on the root window, so the id counts only if that
    // window still carries the same value.
    const auto onManager = Property(connection, manager, check, XCB_ATOM_WINDOW, 1);
    const bool namesItself = onManager && xcb_get_property_value_length(onManager.get()) == 4 &&
        *static_cast<const xcb_window_t*>(xcb_get_property_value(onManager.get())) == manager;
    return namesItself ? manager : xcb_window_t{XCB_WINDOW_NONE};
}

bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint)
{
    // Reads at most 4096 atoms, each one 32-bit unit of the requested length.
    const auto supported = Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == hint)
            return true;
    }
    return false;
}

// Fluxbox lists the request among the hints it supports but answers it only
// for windows that it already manages, so waiting for it would only delay
// the start.
bool AnswersBeforeTheMap(xcb_connection_t* connection, xcb_window_t manager)
{
    const auto name = Property(connection, manager, Atom(connection, "_NET_WM_NAME"),
                               Atom(connection, "UTF8_STRING"), 64);
    // A manager whose name cannot be read is still asked and waited for.
    if (!name)
        return true;
    const std::string_view text(static_cast<const char*>(xcb_get_property_value(name.get())),
                                static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    return text != "Fluxbox";
}

} // namespace

X11FrameExtents::X11FrameExtents(xcb_connection_t* connection, xcb_window_t window, qreal devicePixelRatio)
    : connection_(connection), window_(window), devicePixelRatio_(devicePixelRatio)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return;
    const xcb_window_t root = geometry->root;
    const xcb_window_t manager = ManagerWindow(connection, root);
    managerRuns_ = manager != XCB_WINDOW_NONE;
    if (!managerRuns_)
        return;

    // Qt selects property changes on its windows, so the answer arrives as
    // an event through Qt's own connection.
    extentsAtom_ = Atom(connection, "_NET_FRAME_EXTENTS");
    // Listening starts before the request goes out, and also when none is sent, since the manager
    // may still set the property after the map.
    QCoreApplication::instance()->installNativeEventFilter(this);
    listening_ = true;

    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!ManagerSupports(connection, root, request) || !AnswersBeforeTheMap(connection, manager))
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests; unflushed, this one could sit here while its time runs out.
    xcb_flush(connection);
    asked_ = true;
    sinceAsked_.start();
}

X11FrameExtents::~X11FrameExtents() { StopListening(); }

std::optional<QMargins> X11FrameExtents::Wait()
{
    if (!managerRuns_)
        return QMargins{};
    // The answer may have come before anything here looked at the events.
    if (!answer_)
        answer_ = Read();
    // Time spent since the request counts: after 120 ms, 180 ms are left. With no request the
    // result is 0 and the loop is skipped.
    const qint64 remaining = AnswerTimeoutMs - (asked_ ? sinceAsked_.elapsed() : AnswerTimeoutMs);
    if (!answer_ && remaining > 0) {
        QEventLoop loop;
        QTimer::singleShot(remaining, &loop, &QEventLoop::quit);
        // Lets nativeEventFilter end the loop early. The loop lives in this block, so the pointer
        // is cleared as soon as exec returns.
        waiting_ = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting_ = nullptr;
    }
    waited_ = true;
    // Without an answer the filter stays, to catch the value set after the map.
    if (answer_)
        StopListening();
    return answer_;
}

bool X11FrameExtents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events that a client sent with SendEvent; the mask drops it so that those
    // match too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    // A deleted property holds nothing to read, so only new values pass.
    if (change->window != window_ || change->atom != extentsAtom_ || change->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    const std::optional<QMargins> extents = Read();
    if (!extents)
        return false;
    if (!waited_) {
        answer_ = extents;
        if (waiting_ != nullptr)
            waiting_->quit();
    } else {
        StopListening();
        emit KnownAfterWait(*extents);
    }
    return false;
}

std::optional<QMargins> X11FrameExtents::Read() const
{
    const auto reply = Property(connection_, window_, extentsAtom_, XCB_ATOM_CARDINAL, 4);
    if (!reply || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    std::array<std::uint32_t, 4> sides{}; // left, right, top, bottom
    std::memcpy(sides.data(), xcb_get_property_value(reply.get()), sizeof sides);
    const auto logical = [this](std::uint32_t side) { return static_cast<int>(std::lround(side / devicePixelRatio_)); };
    // The property orders its sides left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. At a ratio of 2, sides 2, 2, 50, 4 become left 1, top 25, right 1, bottom 2.
    return QMargins(logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3]));
}

void X11FrameExtents::StopListening()
{
    // Wait, the event filter and the destructor can each call this, so a repeated call must do
    // nothing.
    if (listening_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        listening_ = false;
    }
}

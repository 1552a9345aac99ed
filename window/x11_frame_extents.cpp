#include "x11_frame_extents.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// How long a window manager gets to answer a request for the frame extents.
constexpr auto FrameExtentsTimeout = std::chrono::milliseconds(300);

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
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
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (!onRoot || xcb_get_property_value_length(onRoot.get()) != 4)
        return false;
    const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(onRoot.get()));
    const auto onManager = Property(connection, manager, check, XCB_ATOM_WINDOW, 1);
    return onManager && xcb_get_property_value_length(onManager.get()) == 4 &&
        *static_cast<const xcb_window_t*>(xcb_get_property_value(onManager.get())) == manager;
}

bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint)
{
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

} // namespace

QMargins X11FrameExtents(xcb_connection_t* connection, xcb_window_t window, qreal devicePixelRatio)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return {};
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!WindowManagerRuns(connection, root) || !WindowManagerSupports(connection, root, request))
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + FrameExtentsTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto reply = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        if (reply && xcb_get_property_value_length(reply.get()) == 16) {
            std::array<std::uint32_t, 4> sides{}; // left, right, top, bottom
            std::memcpy(sides.data(), xcb_get_property_value(reply.get()), sizeof sides);
            const auto logical = [devicePixelRatio](std::uint32_t side) {
                return static_cast<int>(std::lround(side / devicePixelRatio));
            };
            return QMargins(logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3]));
        }
        // Window managers answer within a fraction of a millisecond.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return {};
}

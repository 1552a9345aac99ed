// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// A window manager that never settles, for the tests: it takes the screen,
// says that it answers requests for a window's frame, and answers them, but
// never puts a window into a frame. It maps each window as asked, places it
// as asked, and, for as long as it runs, tells another frame for every
// window it has mapped, every 200 ms, two frames in turn. It prints
// "managing" once it has taken the screen.
// Usage: restless_manager, on the display that DISPLAY names.
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds Every(200);
// Left, right, top, bottom.
using Sides = std::array<std::uint32_t, 4>;
constexpr std::array<Sides, 2> Frames{Sides{4, 4, 30, 4}, Sides{0, 0, 36, 0}};

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

class RestlessManager {
public:
    explicit RestlessManager(xcb_connection_t* connection) : connection_(connection)
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        requestAtom_ = Intern(connection_, "_NET_REQUEST_FRAME_EXTENTS");
        extentsAtom_ = Intern(connection_, "_NET_FRAME_EXTENTS");
    }

    // Takes the screen and names itself on it; false when another manager
    // has it.
    bool TakeScreen()
    {
        const xcb_atom_t check = Intern(connection_, "_NET_SUPPORTING_WM_CHECK");
        const xcb_atom_t supported = Intern(connection_, "_NET_SUPPORTED");
        const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const Reply<xcb_generic_error_t> refused(
            xcb_request_check(connection_,
                              xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &redirect)),
            &std::free);
        if (refused)
            return false;
        const xcb_window_t own = xcb_generate_id(connection_);
        xcb_create_window(connection_, 0, own, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        for (xcb_window_t window : {root_, own})
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, check, XCB_ATOM_WINDOW, 32, 1, &own);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, supported, XCB_ATOM_ATOM, 32, 1, &requestAtom_);
        // Written once the X server answers.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        return true;
    }

    void Run()
    {
        Clock::time_point next = Clock::now() + Every;
        while (!xcb_connection_has_error(connection_)) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                Handle(*event);
                std::free(event);
            }
            if (Clock::now() >= next) {
                turn_ = 1 - turn_;
                for (xcb_window_t window : mapped_)
                    Write(window, Frames[turn_]);
                next += Every;
            }
            xcb_flush(connection_);
            pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
            poll(&socket, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
        }
    }

private:
    void Handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.type == requestAtom_)
                Write(message.window, Frames[turn_]);
            break;
        }
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t&>(event).window;
            xcb_map_window(connection_, window);
            if (std::find(mapped_.begin(), mapped_.end(), window) == mapped_.end())
                mapped_.push_back(window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_configure_request_event_t&>(event);
            // The values in the order of the mask's bits, as the request
            // carries them.
            const std::array<std::uint32_t, 7> all{static_cast<std::uint32_t>(request.x),
                                                   static_cast<std::uint32_t>(request.y),
                                                   request.width,
                                                   request.height,
                                                   request.border_width,
                                                   request.sibling,
                                                   request.stack_mode};
            std::vector<std::uint32_t> values;
            for (std::size_t bit = 0; bit < all.size(); ++bit) {
                if (request.value_mask & (1u << bit))
                    values.push_back(all[bit]);
            }
            xcb_configure_window(connection_, request.window, request.value_mask, values.data());
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
            std::erase(mapped_, window);
            break;
        }
        default:
            break;
        }
    }

    void Write(xcb_window_t window, const Sides& sides)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, extentsAtom_, XCB_ATOM_CARDINAL, 32, 4,
                            sides.data());
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t requestAtom_;
    xcb_atom_t extentsAtom_;
    std::vector<xcb_window_t> mapped_;
    std::size_t turn_ = 0;
};

} // namespace

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("restless_manager: cannot open the display\n", stderr);
        return 1;
    }
    RestlessManager manager(connection);
    if (!manager.TakeScreen()) {
        std::fputs("restless_manager: another window manager has the screen\n", stderr);
        return 1;
    }
    std::puts("managing");
    std::fflush(stdout);
    manager.Run();
    xcb_disconnect(connection);
    return 0;
}

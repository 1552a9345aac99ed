// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "x11_window.h"

#include "x_connection.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <poll.h>

namespace {

// How long a manager that takes the request gets to answer it, counted from
// the request. Managers answer within a few milliseconds; one that has just
// started may take tens.
constexpr qint64 AnswerTimeoutMs = 300;

// How long after the map the window follows the frames that the manager
// tells: long enough for a busy manager's last word on the frame (mutter
// tells another as it frames the window, and again when it takes the
// desktop's scale for frames only then), short enough that a frame the
// user changes later is the user's own.
constexpr int StartUpAfterMapMs = 5000;

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// The atoms this file uses, interned together in one round trip.
struct Atoms {
    xcb_atom_t supportingWmCheck;
    xcb_atom_t supported;
    xcb_atom_t requestFrameExtents;
    xcb_atom_t frameExtents;
    xcb_atom_t wmName;
    xcb_atom_t utf8String;
};

Atoms InternAtoms(xcb_connection_t* connection)
{
    constexpr std::array<std::string_view, 6> names{
        "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_FRAME_EXTENTS",       "_NET_WM_NAME",   "UTF8_STRING"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5]};
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t maxLongs)
{
    return xcb_get_property(connection, 0, window, property, type, 0, maxLongs);
}

Reply<xcb_get_property_reply_t> PropertyReply(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

// The window that a property names, or none.
xcb_window_t WindowIn(const xcb_get_property_reply_t* property)
{
    if (property == nullptr || xcb_get_property_value_length(property) != 4)
        return xcb_window_t{XCB_WINDOW_NONE};
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
}

bool ListsAtom(const xcb_get_property_reply_t* property, xcb_atom_t atom)
{
    if (property == nullptr)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property));
    const int count = xcb_get_property_value_length(property) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// Fluxbox lists the request among the hints it supports but answers it only
// for windows that it already manages, so waiting for it would only delay
// the start.
bool AnswersBeforeTheMap(const xcb_get_property_reply_t* managerName)
{
    if (managerName == nullptr)
        return true;
    const std::string_view name(static_cast<const char*>(xcb_get_property_value(managerName)),
                                static_cast<std::size_t>(xcb_get_property_value_length(managerName)));
    return name != "Fluxbox";
}

// Whole milliseconds until `deadline`, rounded up, for poll().
int RemainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>((deadline.remainingTimeNSecs() + 999'999) / 1'000'000);
}

} // namespace

X11Window::X11Window(xcb_connection_t* qtConnection, const char* displayName, xcb_window_t window,
                     qreal devicePixelRatio)
    : qtConnection_(qtConnection), window_(window), devicePixelRatio_(devicePixelRatio)
{
    // Qt's answer comes once the X server has made the window; the unit's
    // own connection is taken meanwhile, and opened if start-up kept none,
    // and its atoms are asked for. The requests go out in three batches,
    // each a single round trip, so that the request for the frame leaves
    // early.
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(qtConnection, window);
    xcb_flush(qtConnection);
    connection_ = TakeXConnection(displayName);
    const Atoms atoms = InternAtoms(connection_);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(qtConnection, geometryCookie, nullptr));
    if (!geometry || xcb_connection_has_error(connection_)) {
        StopListening();
        return;
    }
    const xcb_window_t root = geometry->root;

    // A window manager that follows the freedesktop window manager hints
    // names a window of its own on the root window, and that window names
    // itself.
    const auto checkCookie = AskProperty(connection_, root, atoms.supportingWmCheck, XCB_ATOM_WINDOW, 1);
    const auto supportedCookie = AskProperty(connection_, root, atoms.supported, XCB_ATOM_ATOM, 4096);
    const auto onRoot = PropertyReply(connection_, checkCookie);
    const auto supported = PropertyReply(connection_, supportedCookie);
    const xcb_window_t manager = WindowIn(onRoot.get());
    if (manager != XCB_WINDOW_NONE) {
        const auto managerCheckCookie = AskProperty(connection_, manager, atoms.supportingWmCheck, XCB_ATOM_WINDOW, 1);
        const auto nameCookie = AskProperty(connection_, manager, atoms.wmName, atoms.utf8String, 64);
        const auto onManager = PropertyReply(connection_, managerCheckCookie);
        const auto managerName = PropertyReply(connection_, nameCookie);
        managerRuns_ = WindowIn(onManager.get()) == manager;
        if (managerRuns_ && ListsAtom(supported.get(), atoms.requestFrameExtents) &&
            AnswersBeforeTheMap(managerName.get()))
            answerDue_.setRemainingTime(AnswerTimeoutMs);
    }
    if (!managerRuns_) {
        StopListening();
        return;
    }

    // Told of the manager's writes from here on: the selection is made
    // before the request goes out, on the same connection, so that no
    // answer comes before it.
    extentsAtom_ = atoms.frameExtents;
    const std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &changes);
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11Window::Follow);

    if (!answerDue_.hasExpired()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atoms.requestFrameExtents;
        xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    // The map goes out on Qt's connection, which a busy X server may serve
    // before this one: unless this round trip is done before the map, the
    // selection of the window's changes could come after the manager's
    // write that follows the map, which would then go untold. Its answer
    // comes while the rest of the window is built.
    selectionServed_ = xcb_get_input_focus(connection_);
    xcb_flush(connection_);
}

X11Window::~X11Window() { StopListening(); }

std::optional<QMarginsF> X11Window::FrameAtMap()
{
    TakeEvents();
    while (!answer_ && connection_ != nullptr && !answerDue_.hasExpired()) {
        pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&socket, 1, RemainingMs(answerDue_));
        TakeEvents();
    }
    if (connection_ != nullptr) {
        // Pending only until the first map; what arrives with the reply
        // waits in xcb's queue, where the notifier cannot see it.
        if (selectionServed_) {
            std::free(xcb_get_input_focus_reply(connection_, *selectionServed_, nullptr));
            selectionServed_.reset();
        }
        TakeEvents();
        QTimer::singleShot(StartUpAfterMapMs, this, &X11Window::EndStartUp);
    } else {
        // Told from the event loop, once the placement listens.
        QMetaObject::invokeMethod(this, &X11Window::FrameSettled, Qt::QueuedConnection);
    }
    if (!managerRuns_)
        return QMarginsF{};
    return answer_;
}

void X11Window::Follow()
{
    if (TakeEvents())
        emit FrameTold(*answer_);
}

void X11Window::EndStartUp()
{
    Follow();
    // Whatever the program asked of the X server on Qt's connection, a
    // correction for the last frame told among it, has been done when the
    // program says it follows no more.
    std::free(xcb_get_input_focus_reply(qtConnection_, xcb_get_input_focus(qtConnection_), nullptr));
    StopListening();
    emit FrameSettled();
}

bool X11Window::ProgramPlacesWindows() const { return true; }

bool X11Window::TakeEvents()
{
    bool told = false;
    while (connection_ != nullptr) {
        const Reply<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
        if (!event) {
            if (xcb_connection_has_error(connection_))
                StopListening();
            break;
        }
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (change->window != window_ || change->atom != extentsAtom_ || change->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        const std::optional<Sides> sides = ReadSides();
        if (!sides)
            continue;
        const QMarginsF frame = QMarginsF((*sides)[0], (*sides)[2], (*sides)[1], (*sides)[3]) / devicePixelRatio_;
        if (frame != answer_) {
            answer_ = frame;
            told = true;
        }
    }
    return told;
}

std::optional<X11Window::Sides> X11Window::ReadSides() const
{
    const auto cookie = AskProperty(connection_, window_, extentsAtom_, XCB_ATOM_CARDINAL, 4);
    const auto reply = PropertyReply(connection_, cookie);
    if (!reply || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    Sides sides{};
    std::memcpy(sides.data(), xcb_get_property_value(reply.get()), sizeof sides);
    return sides;
}

void X11Window::StopListening()
{
    // May be called from the notifier's own signal.
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (connection_ != nullptr) {
        if (selectionServed_) {
            xcb_discard_reply(connection_, selectionServed_->sequence);
            selectionServed_.reset();
        }
        // Kept for the next window, such as a comma warning, which the
        // changes of this one must not wake.
        const std::uint32_t noEvents = 0;
        xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &noEvents);
        xcb_flush(connection_);
        KeepXConnection(connection_);
        connection_ = nullptr;
    }
}

#include "x11_window.h"

#include "x_connection.h"

#include <QSocketNotifier>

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

// Whether the frame that the window tree shows holds the one that the
// manager tells, as wide or wider on every side: wider where the manager
// keeps an invisible border for resizing around what it draws (mutter,
// metacity).
bool Holds(const X11Window::Sides& drawn, const X11Window::Sides& told)
{
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] < told[i])
            return false;
    }
    return true;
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
    root_ = root;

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
    const std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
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
        mapAsked_ = true;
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
    // The replies waited for here may bring events along, which then wait
    // in xcb's queue, where the notifier cannot see them: they are taken
    // until none is left. A measure of the frame counts only when nothing
    // changed while it was taken, which the events that came meanwhile show.
    bool settled = false;
    for (;;) {
        if (TakeEvents())
            emit FrameTold(*answer_);
        if (!mapAsked_ || connection_ == nullptr)
            return;
        if (!news_) {
            if (settled)
                break;
            return;
        }
        news_ = false;
        // The frame told is the one drawn when the window tree shows just
        // that, or when the manager told it after it put the window into
        // that frame, and the frame holds it. What it told before, it may
        // have told for a frame that it has not drawn (mutter at a scale
        // of 2).
        const std::optional<Sides> drawn = Drawn();
        const Sides told = toldSides_.value_or(Sides{});
        settled = drawn && (*drawn == told || (toldSinceFramed_ && Holds(*drawn, told)));
    }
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
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event.get());
            if (reparent->window == window_) {
                framed_ = reparent->parent != root_;
                toldSinceFramed_ = false;
            }
            news_ = true;
            break;
        }
        case XCB_MAP_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
            news_ = true;
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window != window_ || change->atom != extentsAtom_ || change->state != XCB_PROPERTY_NEW_VALUE)
                break;
            const std::optional<Sides> sides = ReadSides();
            if (!sides)
                break;
            news_ = true;
            toldSides_ = sides;
            toldSinceFramed_ = framed_;
            const QMarginsF frame =
                QMarginsF((*toldSides_)[0], (*toldSides_)[2], (*toldSides_)[1], (*toldSides_)[3]) / devicePixelRatio_;
            if (frame != answer_) {
                answer_ = frame;
                told = true;
            }
            break;
        }
        default:
            break;
        }
    }
    return told;
}

std::optional<X11Window::Sides> X11Window::Drawn()
{
    // The frame is the child of the root window that holds the window.
    xcb_window_t topLevel = window_;
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, topLevel), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        topLevel = tree->parent;
    }
    // Told of the frame's changes from here on, before it is measured.
    if (topLevel != window_ && topLevel != watchedFrame_) {
        const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, topLevel, XCB_CW_EVENT_MASK, &structure);
        watchedFrame_ = topLevel;
    }
    const auto attributesCookie = xcb_get_window_attributes(connection_, window_);
    const auto windowCookie = xcb_get_geometry(connection_, window_);
    const auto frameCookie = xcb_get_geometry(connection_, topLevel);
    const auto insideCookie = xcb_translate_coordinates(connection_, window_, topLevel, 0, 0);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr));
    const Reply<xcb_get_geometry_reply_t> window(xcb_get_geometry_reply(connection_, windowCookie, nullptr));
    const Reply<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(connection_, frameCookie, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> inside(
        xcb_translate_coordinates_reply(connection_, insideCookie, nullptr));
    // Until the manager shows the window, its frame may still be in the
    // making.
    if (!attributes || !window || !frame || !inside || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    // The frame's own border of the X server's counts in it (Fluxbox draws
    // one).
    const int border = frame->border_width;
    const int left = inside->dst_x + border;
    const int top = inside->dst_y + border;
    const int right = frame->width + border - inside->dst_x - window->width;
    const int bottom = frame->height + border - inside->dst_y - window->height;
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        return std::nullopt;
    return Sides{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(top),
                 static_cast<std::uint32_t>(bottom)};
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
        if (watchedFrame_ != XCB_WINDOW_NONE)
            xcb_change_window_attributes(connection_, watchedFrame_, XCB_CW_EVENT_MASK, &noEvents);
        xcb_flush(connection_);
        KeepXConnection(connection_);
        connection_ = nullptr;
    }
}

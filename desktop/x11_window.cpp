#include "x11_window.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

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
    constexpr std::array<std::string_view, 6> names{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                    "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                                                    "_NET_WM_NAME", "UTF8_STRING"};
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

} // namespace

X11Window::X11Window(xcb_connection_t* connection, xcb_window_t window, qreal devicePixelRatio)
    : connection_(connection), window_(window), devicePixelRatio_(devicePixelRatio)
{
    // The requests go out in three batches, each a single round trip, so that
    // the request for the frame leaves early.
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, window);
    const Atoms atoms = InternAtoms(connection);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    if (!geometry)
        return;
    const xcb_window_t root = geometry->root;

    // A window manager that follows the freedesktop window manager hints
    // names a window of its own on the root window, and that window names
    // itself.
    const auto checkCookie = AskProperty(connection, root, atoms.supportingWmCheck, XCB_ATOM_WINDOW, 1);
    const auto supportedCookie = AskProperty(connection, root, atoms.supported, XCB_ATOM_ATOM, 4096);
    const auto onRoot = PropertyReply(connection, checkCookie);
    const auto supported = PropertyReply(connection, supportedCookie);
    const xcb_window_t manager = WindowIn(onRoot.get());
    if (manager == XCB_WINDOW_NONE)
        return;
    const auto managerCheckCookie = AskProperty(connection, manager, atoms.supportingWmCheck, XCB_ATOM_WINDOW, 1);
    const auto nameCookie = AskProperty(connection, manager, atoms.wmName, atoms.utf8String, 64);
    const auto onManager = PropertyReply(connection, managerCheckCookie);
    const auto managerName = PropertyReply(connection, nameCookie);
    managerRuns_ = WindowIn(onManager.get()) == manager;
    if (!managerRuns_)
        return;

    // Qt selects property changes on its windows, so the answer arrives as
    // an event through Qt's own connection.
    extentsAtom_ = atoms.frameExtents;
    QCoreApplication::instance()->installNativeEventFilter(this);
    listening_ = true;

    if (!ListsAtom(supported.get(), atoms.requestFrameExtents) || !AnswersBeforeTheMap(managerName.get()))
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.requestFrameExtents;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    answerDue_.setRemainingTime(AnswerTimeoutMs);
    writesToCome_ = 2;
}

X11Window::~X11Window() { StopListening(); }

std::optional<QMarginsF> X11Window::Frame()
{
    if (!managerRuns_)
        return QMarginsF{};
    if (!answer_)
        answer_ = Read();
    return answer_;
}

QDeadlineTimer X11Window::FrameDue() const { return answerDue_; }

bool X11Window::ProgramPlacesWindows() const { return true; }

bool X11Window::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != window_ || change->atom != extentsAtom_ || change->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    const std::optional<QMarginsF> told = Read();
    if (told && told != answer_) {
        answer_ = told;
        // Told from the event loop, not from inside Qt's dispatch of X events.
        QMetaObject::invokeMethod(
            this, [this, frame = *told] { emit FrameTold(frame); }, Qt::QueuedConnection);
    }
    if (--writesToCome_ == 0)
        StopListening();
    return false;
}

std::optional<QMarginsF> X11Window::Read() const
{
    const auto cookie = AskProperty(connection_, window_, extentsAtom_, XCB_ATOM_CARDINAL, 4);
    const auto reply = PropertyReply(connection_, cookie);
    if (!reply || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    std::array<std::uint32_t, 4> sides{}; // left, right, top, bottom
    std::memcpy(sides.data(), xcb_get_property_value(reply.get()), sizeof sides);
    return QMarginsF(sides[0], sides[2], sides[1], sides[3]) / devicePixelRatio_;
}

void X11Window::StopListening()
{
    if (listening_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        listening_ = false;
    }
}

#include "platform_choice.h"
#include "wayland_decorations.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

bool XServerAnswers(const char* displayName)
{
    xcb_connection_t* connection = xcb_connect(displayName, nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

bool CompositorAnswers()
{
    // A socket that the compositor handed over is Qt's to take, once.
    if (std::getenv("WAYLAND_SOCKET") != nullptr)
        return true;
    // A socket named by a relative name lies in XDG_RUNTIME_DIR; without it
    // there is none to find, and libwayland would say so on stderr.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
    if ((name == nullptr || name[0] != '/') && (runtimeDirectory == nullptr || runtimeDirectory[0] == '\0'))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    wl_display_disconnect(display);
    return true;
}

} // namespace

void ChoosePlatform(int argc, const char* const* argv)
{
    if (RunThroughXwayland(ReadSessionFacts(argc, argv), CompositorDrawsFrames))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

bool DisplayReachable(int argc, const char* const* argv)
{
    return DisplayAnswers(
        PlatformsNamed(argc, argv), [&] { return XServerAnswers(DisplayArgument(argc, argv)); }, CompositorAnswers);
}

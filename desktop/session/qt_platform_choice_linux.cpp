// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_platform_choice.h"
#include "wayland_decorations.h"
#include "x_connection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

// Connects once; the connection that answered is kept for the X11 unit.
bool XServerAnswers(const char* displayName)
{
    xcb_connection_t* connection = TakeXConnection(displayName);
    const bool answered = xcb_connection_has_error(connection) == 0;
    KeepXConnection(connection);
    return answered;
}

// What the Wayland compositor said of itself, asked once however often
// start-up needs to know.
struct CompositorAnswer {
    bool Answers = false;
    bool DrawsFrames = false;
};

CompositorAnswer AskCompositor()
{
    // A socket that the compositor handed over is Qt's to take, once: the
    // program stays on the Wayland it was started on.
    if (std::getenv("WAYLAND_SOCKET") != nullptr)
        return {true, true};
    // A socket named by a relative name lies in XDG_RUNTIME_DIR; without it
    // there is none to find, and libwayland would say so on stderr.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
    if ((name == nullptr || name[0] != '/') && (runtimeDirectory == nullptr || runtimeDirectory[0] == '\0'))
        return {};
    const std::optional<bool> drawsFrames = CompositorDrawsFrames();
    return {drawsFrames.has_value(), drawsFrames.value_or(false)};
}

const CompositorAnswer& Compositor()
{
    static const CompositorAnswer answer = AskCompositor();
    return answer;
}

} // namespace

void ChooseQtPlatform(int argc, const char* const* argv)
{
    if (RunThroughXwayland(ReadSessionFacts(argc, argv), [] { return Compositor().DrawsFrames; }))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

bool DisplayReachable(int argc, const char* const* argv)
{
    return DisplayAnswers(
        PlatformsQtTries(argc, argv), [&] { return XServerAnswers(DisplayArgument(argc, argv)); },
        [] { return Compositor().Answers; });
}

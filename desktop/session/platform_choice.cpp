/*
 * Reads the environment and the arguments into SessionFacts, from which the choice of Xwayland
 * follows.
 */
#include "platform_choice.h"

#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value != nullptr && *value != '\0';
}

// Qt takes the platform from "-platform NAME", or "--platform NAME".
bool NamesPlatform(int argc, const char* const* argv)
{
    // Stops one short of the end, because a last argument has no name after it.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return false;
}

} // namespace

SessionFacts ReadSessionFacts(int argc, const char* const* argv)
{
    return { IsSet("QT_QPA_PLATFORM") || NamesPlatform(argc, argv), IsSet("WAYLAND_DISPLAY"), IsSet("DISPLAY") };
}

bool RunThroughXwayland(const SessionFacts& session, const std::function<bool()>& compositorDrawsFrames)
{
    // Xwayland needs both displays and no choice by the user; failing that, the compositor is not
    // asked.
    if (session.PlatformChosen || !session.Wayland || !session.Xwayland)
        return false;
    return !compositorDrawsFrames();
}

// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_platform_choice.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// Works out from the command line and the environment which platforms Qt will try, whether to
// prefer Xwayland, and whether a display server answers. The options are read first and the
// environment fills in for them. Servers are reached only through the callbacks passed in, so
// nothing here opens a connection itself.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The value that "-NAME VALUE" or "--NAME VALUE" gives, as Qt reads its own
// options, the last where there are several; null where none does.
const char* OptionValue(int argc, const char* const* argv, std::string_view name)
{
    const char* value = nullptr;
    // Stops one short of the end, so an option given last, without a value, is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        // Steps over the value too, so in "-platform -display" the second word is a value and not
        // an option.
        if (argument.starts_with('-') && argument.substr(1) == name)
            value = argv[++i];
    }
    return value;
}

} // namespace

SessionFacts ReadSessionFacts(int argc, const char* const* argv)
{
    return {IsSet("QT_QPA_PLATFORM") || OptionValue(argc, argv, "platform") != nullptr, IsSet("WAYLAND_DISPLAY"),
            IsSet("DISPLAY")};
}

bool RunThroughXwayland(const SessionFacts& session, const std::function<bool()>& compositorDrawsFrames)
{
    if (session.PlatformChosen || !session.Wayland || !session.Xwayland)
        return false;
    return !compositorDrawsFrames();
}

std::vector<std::string> PlatformsQtTries(int argc, const char* const* argv)
{
    const char* named = OptionValue(argc, argv, "platform");
    if (named == nullptr)
        named = std::getenv("QT_QPA_PLATFORM");
    std::vector<std::string> platforms;
    for (std::string_view rest = named != nullptr ? named : ""; !rest.empty();) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        // The last entry has no ';' after it, so the step is capped: for "xcb", 4 becomes 3 and
        // the loop ends.
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            platforms.emplace_back(name);
    }
    // Also reached when the user's text holds no name, such as ";".
    if (platforms.empty()) {
        const char* sessionType = std::getenv("XDG_SESSION_TYPE");
        if (IsSet("WAYLAND_DISPLAY") || (sessionType != nullptr && std::string_view(sessionType) == "wayland"))
            platforms.emplace_back("wayland");
        platforms.emplace_back("xcb");
    }
    return platforms;
}

const char* DisplayArgument(int argc, const char* const* argv) { return OptionValue(argc, argv, "display"); }

bool DisplayAnswers(const std::vector<std::string>& platforms, const std::function<bool()>& x11Answers,
                    const std::function<bool()>& waylandAnswers)
{
    for (const std::string& platform : platforms) {
        if (platform == "xcb") {
            if (x11Answers())
                return true;
        } else if (platform.starts_with("wayland")) {
            // Matched by prefix, so wayland-egl counts too; without an answer the next platform is
            // tried.
            if (waylandAnswers())
                return true;
        } else {
            return true;
        }
    }
    return false;
}

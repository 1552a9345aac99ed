// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_platform_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks, by tables of named cases, how a start is judged: whether it goes through Xwayland, which
// platforms and display are named, and whether a server answers. In place of a compositor or an X
// server the tests pass lambdas that note being asked, so a needless question fails a case as a
// wrong result does. Cases that read the environment share a fixture that changes it for the whole
// process and restores it after each case. Rows are filled by position, and their labels become
// part of the test names, so each must be unique in its suite.
struct ChoiceCase {
    const char* Label;
    SessionFacts Session;
    // The answer given if asked. The three cases that expect no question hold false, which leads
    // to Xwayland in GnomeLike, so their result can come only from the session's facts.
    bool CompositorDrawsFrames;
    bool ExpectXwayland;
    bool ExpectCompositorAsked;
};

class PlatformChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoice, GoesThroughXwaylandOnlyWhereTheCompositorDrawsNoFrames)
{
    const ChoiceCase& c = GetParam();
    bool asked = false;
    const bool xwayland = RunThroughXwayland(c.Session, [&] {
        asked = true;
        return c.CompositorDrawsFrames;
    });
    EXPECT_EQ(xwayland, c.ExpectXwayland);
    EXPECT_EQ(asked, c.ExpectCompositorAsked);
}

// Facts: platform chosen by the user, Wayland, Xwayland.
INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice,
                         testing::Values(ChoiceCase{"GnomeLike", {false, true, true}, false, true, true},
                                         ChoiceCase{"KdeLike", {false, true, true}, true, false, true},
                                         ChoiceCase{"NoXwayland", {false, true, false}, false, false, false},
                                         ChoiceCase{"UserChoseThePlatform", {true, true, true}, false, false, false},
                                         ChoiceCase{"X11Session", {false, false, true}, false, false, false}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.Label; });

struct ChosenCase {
    const char* Label;
    const char* QtQpaPlatform; // null: unset
    std::vector<std::string> Arguments;
    bool ExpectChosen;
};

// Sets the variables that a case names, null for unset, and puts back what
// was there.
template <typename Case> class WithEnvironment : public testing::TestWithParam<Case> {
protected:
    // Runs after a failed assertion too. Each name passed is already in saved_, so SetVariable
    // records nothing more here, and a variable that was unset is removed again, not left empty.
    void TearDown() override
    {
        for (const auto& [name, value] : saved_)
            SetVariable(name.c_str(), value ? value->c_str() : nullptr);
    }

    void SetVariable(const char* name, const char* value)
    {
        // Only the first change of a name saves its value: a second would save what the case
        // itself had set, and TearDown would restore that.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // Copied into a string, since the pointer from getenv may not outlast the setenv or
            // unsetenv below.
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        // An empty string still sets the variable; only null removes it. EmptyVariable and Nothing
        // differ by this alone.
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// The command line of a program given these arguments.
std::vector<const char*> Argv(const std::vector<std::string>& arguments)
{
    // The entries point into the caller's strings, which must outlive the result, and no null ends
    // the list, so a reader needs the count. The arguments -platform and wayland give three
    // entries, the program's name first.
    std::vector<const char*> argv{"gnomone"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return argv;
}

class UserChoice : public WithEnvironment<ChosenCase> {};

TEST_P(UserChoice, IsReadFromTheEnvironmentAndTheCommandLineAsQtReadsThem)
{
    const ChosenCase& c = GetParam();
    // Null has work to do here: it clears a value inherited from the session that runs the tests.
    SetVariable("QT_QPA_PLATFORM", c.QtQpaPlatform);
    const std::vector<const char*> argv = Argv(c.Arguments);
    EXPECT_EQ(ReadSessionFacts(static_cast<int>(argv.size()), argv.data()).PlatformChosen, c.ExpectChosen);
}

// An empty variable and a -platform with no name after it choose nothing, and -platformtheme must
// not pass for -platform, though it begins with it.
INSTANTIATE_TEST_SUITE_P(Starts, UserChoice,
                         testing::Values(ChosenCase{"Nothing", nullptr, {}, false},
                                         ChosenCase{"EmptyVariable", "", {}, false},
                                         ChosenCase{"Variable", "wayland", {}, true},
                                         ChosenCase{"Argument", nullptr, {"-platform", "wayland"}, true},
                                         ChosenCase{"DoubleDashArgument", nullptr, {"--platform", "xcb"}, true},
                                         ChosenCase{"ArgumentWithoutName", nullptr, {"-platform"}, false},
                                         ChosenCase{"OtherArgument", nullptr, {"-platformtheme", "gtk3"}, false}),
                         [](const testing::TestParamInfo<ChosenCase>& info) { return info.param.Label; });

struct DisplayCase {
    const char* Label;
    // In the order they are tried. The name wayland-egl asks the compositor as wayland does, while
    // offscreen and minimal need no server and count as reachable without a question.
    std::vector<std::string> Platforms;
    bool X11Answers;
    bool WaylandAnswers;
    bool ExpectReachable;
    std::string ExpectAsked; // the servers asked, in turn
};

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, IsReachableWhereAPlatformQtTriesFindsItsServerAskedInQtsOrder)
{
    const DisplayCase& c = GetParam();
    std::string asked;
    EXPECT_EQ(DisplayAnswers(
                  c.Platforms,
                  [&] {
                      // The space keeps the names apart, and a server asked twice would show
                      // twice. WaylandSessionAndBoth expects only "wayland ", as the first answer
                      // ends the search; where the compositor is silent the X server follows,
                      // giving "wayland x11 ".
                      asked += "x11 ";
                      return c.X11Answers;
                  },
                  [&] {
                      asked += "wayland ";
                      return c.WaylandAnswers;
                  }),
              c.ExpectReachable);
    EXPECT_EQ(asked, c.ExpectAsked);
}

// Platforms tried, X server answers, compositor answers.
INSTANTIATE_TEST_SUITE_P(
    Servers, Display,
    testing::Values(DisplayCase{"X11SessionAndAnXServer", {"xcb"}, true, false, true, "x11 "},
                    DisplayCase{"WaylandSessionAndBoth", {"wayland", "xcb"}, true, true, true, "wayland "},
                    DisplayCase{
                        "WaylandSessionAndOnlyAnXServer", {"wayland", "xcb"}, true, false, true, "wayland x11 "},
                    DisplayCase{"WaylandSessionAndNoServer", {"wayland", "xcb"}, false, false, false, "wayland x11 "},
                    DisplayCase{"X11NamedAndOnlyACompositor", {"xcb"}, false, true, false, "x11 "},
                    DisplayCase{"WaylandNamedAndACompositor", {"wayland"}, false, true, true, "wayland "},
                    DisplayCase{"WaylandEglNamedAndOnlyAnXServer", {"wayland-egl"}, true, false, false, "wayland "},
                    DisplayCase{"OffscreenNamed", {"offscreen"}, false, false, true, ""},
                    DisplayCase{"X11ThenMinimalAndNoServer", {"xcb", "minimal"}, false, false, true, "x11 "}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.Label; });

struct NamedCase {
    const char* Label;
    const char* QtQpaPlatform;  // null: unset
    const char* WaylandDisplay; // null: unset
    const char* SessionType;    // XDG_SESSION_TYPE; null: unset
    std::vector<std::string> Arguments;
    // In the order tried, without the options after a colon: offscreen:configfile=screens.json
    // gives offscreen alone.
    std::vector<std::string> ExpectPlatforms;
    const char* ExpectDisplay; // null: none named
};

class Named : public WithEnvironment<NamedCase> {};

TEST_P(Named, PlatformsAndDisplayAreReadAsQtReadsThem)
{
    const NamedCase& c = GetParam();
    // All three are set in each case, null included, so that nothing inherited from the session
    // running the tests decides the platforms.
    SetVariable("QT_QPA_PLATFORM", c.QtQpaPlatform);
    SetVariable("WAYLAND_DISPLAY", c.WaylandDisplay);
    SetVariable("XDG_SESSION_TYPE", c.SessionType);
    const std::vector<const char*> argv = Argv(c.Arguments);
    const int argc = static_cast<int>(argv.size());
    EXPECT_EQ(PlatformsQtTries(argc, argv.data()), c.ExpectPlatforms);
    const char* display = DisplayArgument(argc, argv.data());
    // Compared as optional strings, because EXPECT_EQ on two char pointers would compare addresses
    // and a string cannot be built from null.
    EXPECT_EQ(display != nullptr ? std::optional<std::string>(display) : std::nullopt,
              c.ExpectDisplay != nullptr ? std::optional<std::string>(c.ExpectDisplay) : std::nullopt);
}

// QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE, arguments.
INSTANTIATE_TEST_SUITE_P(
    Starts, Named,
    testing::Values(
        NamedCase{"Nothing", nullptr, nullptr, nullptr, {}, {"xcb"}, nullptr},
        NamedCase{"EmptyVariables", "", "", "", {}, {"xcb"}, nullptr},
        NamedCase{"WaylandDisplay", nullptr, "wayland-0", nullptr, {}, {"wayland", "xcb"}, nullptr},
        NamedCase{"WaylandSessionType", nullptr, nullptr, "wayland", {}, {"wayland", "xcb"}, nullptr},
        NamedCase{"X11SessionType", nullptr, nullptr, "x11", {}, {"xcb"}, nullptr},
        NamedCase{"VariableOverWaylandDisplay", "xcb", "wayland-0", nullptr, {}, {"xcb"}, nullptr},
        NamedCase{
            "VariableWithOptions", "offscreen:configfile=screens.json", nullptr, nullptr, {}, {"offscreen"}, nullptr},
        NamedCase{"VariableWithAList", "wayland;xcb", nullptr, nullptr, {}, {"wayland", "xcb"}, nullptr},
        NamedCase{"ArgumentOverVariable", "xcb", nullptr, nullptr, {"-platform", "wayland"}, {"wayland"}, nullptr},
        NamedCase{"Display", nullptr, nullptr, nullptr, {"-display", ":5"}, {"xcb"}, ":5"},
        NamedCase{
            "DoubleDashDisplay", nullptr, nullptr, nullptr, {"--display", ":6", "-platform", "xcb"}, {"xcb"}, ":6"},
        NamedCase{"DisplayWithoutName", nullptr, nullptr, nullptr, {"-display"}, {"xcb"}, nullptr}),
    [](const testing::TestParamInfo<NamedCase>& info) { return info.param.Label; });

} // namespace

/*
 * Checks, case by case from tables, how the program picks its display platform: whether it goes
 * through Xwayland, whether the user chose a platform, whether a display can be reached, and which
 * platforms and display its start names. What the compositor and the servers would answer comes
 * from lambdas that return the case's values. The tests that read QT_QPA_PLATFORM change this
 * process's own environment, so they share a fixture that saves the variable before each case and
 * restores it after.
 */
#include "platform_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ChoiceCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters and digits, as GoogleTest demands.
    const char* Label;
    // Filled by position in the table, so a new order of the members of SessionFacts would change
    // what the cases mean without an error from the compiler.
    SessionFacts Session;
    bool CompositorDrawsFrames;
    bool ExpectXwayland;
    // Expected true only in the two cases with Wayland, Xwayland and no platform chosen by the
    // user; in the others the facts alone settle the answer.
    bool ExpectCompositorAsked;
};

class PlatformChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoice, GoesThroughXwaylandOnlyWhereTheCompositorDrawsNoFrames)
{
    const ChoiceCase& c = GetParam();
    bool asked = false;
    const bool xwayland = RunThroughXwayland(c.Session, [&] {
        // Notes the call itself, since the result can't show it: KdeLike and NoXwayland both
        // expect false, but only KdeLike gets there by asking.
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
    // Null and "" are different starts, one without the variable and one with it set but empty;
    // the table expects neither to count as a choice.
    const char* QtQpaPlatform; // null: unset
    std::vector<std::string> Arguments;
    bool ExpectChosen;
};

// Sets QT_QPA_PLATFORM as a case names it, null for unset, and puts back
// what was there.
template <typename Case> class WithQtQpaPlatform : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // Copied into a string, because the pointer from getenv may no longer hold once setenv or
        // unsetenv changes the variable. An unset variable leaves saved_ empty.
        if (const char* saved = std::getenv("QT_QPA_PLATFORM"))
            saved_ = saved;
    }
    // GoogleTest runs this after a failed expectation too, so one case's value doesn't reach the
    // next. A variable that was set but empty comes back empty, not unset.
    void TearDown() override { SetQtQpaPlatform(saved_ ? saved_->c_str() : nullptr); }

    static void SetQtQpaPlatform(const char* value)
    {
        // setenv can't take null, so null goes to unsetenv; the 1 has setenv replace a value
        // already there.
        if (value != nullptr)
            setenv("QT_QPA_PLATFORM", value, 1);
        else
            unsetenv("QT_QPA_PLATFORM");
    }

private:
    std::optional<std::string> saved_;
};

// The command line of a program given these arguments.
std::vector<const char*> Argv(const std::vector<std::string>& arguments)
{
    // Stands in the place of the program's name, argv[0], so the case's arguments start at index
    // 1.
    std::vector<const char*> argv{"gnomone"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return argv;
}

class UserChoice : public WithQtQpaPlatform<ChosenCase> {};

TEST_P(UserChoice, IsReadFromTheEnvironmentAndTheCommandLineAsQtReadsThem)
{
    const ChosenCase& c = GetParam();
    // Has to come before the facts are read, and runs for null as well, so that a variable set
    // where the test runs can't decide the case.
    SetQtQpaPlatform(c.QtQpaPlatform);
    const std::vector<const char*> argv = Argv(c.Arguments);
    EXPECT_EQ(ReadSessionFacts(static_cast<int>(argv.size()), argv.data()).PlatformChosen, c.ExpectChosen);
}

// The option counts with one dash or two, but only with a value after it: "-platform" alone
// expects false. "-platformtheme" shows that the whole name must match, not just its start.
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
    // An empty list stands for a start that names no platform; there either server is enough.
    std::vector<std::string> Platforms;
    bool X11Answers;
    bool WaylandAnswers;
    bool ExpectReachable;
};

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, IsReachableWhereAPlatformQtTriesFindsItsServer)
{
    const DisplayCase& c = GetParam();
    // One platform that finds its server is enough: {"wayland", "xcb"} with only an X server
    // expects true, while {"wayland-egl"} with the same server expects false. "offscreen" and
    // "minimal" expect true with no server at all.
    EXPECT_EQ(DisplayAnswers(
                  c.Platforms, [&] { return c.X11Answers; }, [&] { return c.WaylandAnswers; }),
              c.ExpectReachable);
}

// Platforms named, X server answers, compositor answers.
INSTANTIATE_TEST_SUITE_P(
    Servers, Display,
    testing::Values(DisplayCase{"NoneNamedAndAnXServer", {}, true, false, true},
                    DisplayCase{"NoneNamedAndACompositor", {}, false, true, true},
                    DisplayCase{"NoneNamedAndNoServer", {}, false, false, false},
                    DisplayCase{"X11NamedAndOnlyACompositor", {"xcb"}, false, true, false},
                    DisplayCase{"WaylandNamedAndACompositor", {"wayland"}, false, true, true},
                    DisplayCase{"WaylandEglNamedAndOnlyAnXServer", {"wayland-egl"}, true, false, false},
                    DisplayCase{"WaylandThenX11AndAnXServer", {"wayland", "xcb"}, true, false, true},
                    DisplayCase{"OffscreenNamed", {"offscreen"}, false, false, true},
                    DisplayCase{"X11ThenMinimalAndNoServer", {"xcb", "minimal"}, false, false, true}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.Label; });

struct NamedCase {
    const char* Label;
    const char* QtQpaPlatform; // null: unset
    std::vector<std::string> Arguments;
    std::vector<std::string> ExpectPlatforms;
    // Null also where "-display" comes last without a value, as in DisplayWithoutName.
    const char* ExpectDisplay; // null: none named
};

class Named : public WithQtQpaPlatform<NamedCase> {};

TEST_P(Named, PlatformsAndDisplayAreReadAsQtReadsThem)
{
    const NamedCase& c = GetParam();
    SetQtQpaPlatform(c.QtQpaPlatform);
    const std::vector<const char*> argv = Argv(c.Arguments);
    const int argc = static_cast<int>(argv.size());
    EXPECT_EQ(PlatformsNamed(argc, argv.data()), c.ExpectPlatforms);
    const char* display = DisplayArgument(argc, argv.data());
    // Wrapped so that the texts are compared and not the pointers' addresses. Null is turned into
    // nullopt first, since a std::string can't be made from it.
    EXPECT_EQ(display != nullptr ? std::optional<std::string>(display) : std::nullopt,
              c.ExpectDisplay != nullptr ? std::optional<std::string>(c.ExpectDisplay) : std::nullopt);
}

// What follows a colon is dropped, so "offscreen:configfile=screens.json" gives {"offscreen"}; a
// semicolon parts a list, kept in order; and an argument replaces the variable's list rather than
// adding to it.
INSTANTIATE_TEST_SUITE_P(
    Starts, Named,
    testing::Values(NamedCase{"Nothing", nullptr, {}, {}, nullptr}, NamedCase{"EmptyVariable", "", {}, {}, nullptr},
                    NamedCase{"VariableWithOptions", "offscreen:configfile=screens.json", {}, {"offscreen"}, nullptr},
                    NamedCase{"VariableWithAList", "wayland;xcb", {}, {"wayland", "xcb"}, nullptr},
                    NamedCase{"ArgumentOverVariable", "xcb", {"-platform", "wayland"}, {"wayland"}, nullptr},
                    NamedCase{"Display", nullptr, {"-display", ":5"}, {}, ":5"},
                    NamedCase{"DoubleDashDisplay", nullptr, {"--display", ":6", "-platform", "xcb"}, {"xcb"}, ":6"},
                    NamedCase{"DisplayWithoutName", nullptr, {"-display"}, {}, nullptr}),
    [](const testing::TestParamInfo<NamedCase>& info) { return info.param.Label; });

} // namespace

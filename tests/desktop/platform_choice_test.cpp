#include "platform_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ChoiceCase {
    const char* Label;
    SessionFacts Session;
    bool CompositorDrawsFrames;
    bool ExpectXwayland;
    bool ExpectCompositorAsked;
};

class PlatformChoice : public testing::TestWithParam<ChoiceCase> { };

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
    testing::Values(ChoiceCase { "GnomeLike", { false, true, true }, false, true, true },
        ChoiceCase { "KdeLike", { false, true, true }, true, false, true },
        ChoiceCase { "NoXwayland", { false, true, false }, false, false, false },
        ChoiceCase { "UserChoseThePlatform", { true, true, true }, false, false, false },
        ChoiceCase { "X11Session", { false, false, true }, false, false, false }),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.Label; });

struct ChosenCase {
    const char* Label;
    const char* QtQpaPlatform; // null: unset
    std::vector<std::string> Arguments;
    bool ExpectChosen;
};

class UserChoice : public testing::TestWithParam<ChosenCase> {
protected:
    void SetUp() override
    {
        if (const char* saved = std::getenv("QT_QPA_PLATFORM"))
            saved_ = saved;
    }
    void TearDown() override
    {
        if (saved_)
            setenv("QT_QPA_PLATFORM", saved_->c_str(), 1);
        else
            unsetenv("QT_QPA_PLATFORM");
    }

private:
    std::optional<std::string> saved_;
};

TEST_P(UserChoice, IsReadFromTheEnvironmentAndTheCommandLineAsQtReadsThem)
{
    const ChosenCase& c = GetParam();
    if (c.QtQpaPlatform != nullptr)
        setenv("QT_QPA_PLATFORM", c.QtQpaPlatform, 1);
    else
        unsetenv("QT_QPA_PLATFORM");
    std::vector<const char*> argv { "gnomone" };
    for (const std::string& argument : c.Arguments)
        argv.push_back(argument.c_str());
    EXPECT_EQ(ReadSessionFacts(static_cast<int>(argv.size()), argv.data()).PlatformChosen, c.ExpectChosen);
}

INSTANTIATE_TEST_SUITE_P(Starts, UserChoice,
    testing::Values(ChosenCase { "Nothing", nullptr, {}, false }, ChosenCase { "EmptyVariable", "", {}, false },
        ChosenCase { "Variable", "wayland", {}, true },
        ChosenCase { "Argument", nullptr, { "-platform", "wayland" }, true },
        ChosenCase { "DoubleDashArgument", nullptr, { "--platform", "xcb" }, true },
        ChosenCase { "ArgumentWithoutName", nullptr, { "-platform" }, false },
        ChosenCase { "OtherArgument", nullptr, { "-platformtheme", "gtk3" }, false }),
    [](const testing::TestParamInfo<ChosenCase>& info) { return info.param.Label; });

} // namespace

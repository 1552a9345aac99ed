#pragma once

#include <functional>
#include <string>
#include <vector>

// Which window system the program runs through, decided before the
// application object exists, from the session it was started in.
//
// GNOME's compositor (mutter), like weston, draws no frame around Wayland
// windows and lets none place itself, so a Qt window there gets Qt's own
// grey title bar and opens wherever the compositor puts it. Through
// Xwayland the same desktop draws its own frame, tells its size and honours
// the place the program asks for. KWin draws frames for Wayland windows and
// keeps them sharp at any scale, so there the program stays on Wayland.
// The decision rests on that reason itself, whether the compositor offers
// server-side decorations (zxdg_decoration_manager_v1), and not on the
// desktop's name: asking costs one round trip to the compositor, a fraction
// of a millisecond, and holds for desktops that no list names.

// What start-up knows of the session.
struct SessionFacts {
    // The user named a platform: QT_QPA_PLATFORM, or -platform on the command line.
    bool PlatformChosen = false;
    // A Wayland compositor is named (WAYLAND_DISPLAY).
    bool Wayland = false;
    // An X server runs beside it (DISPLAY), as Xwayland does.
    bool Xwayland = false;
};

SessionFacts ReadSessionFacts(int argc, const char* const* argv);

// True when the program should run through Xwayland. The compositor is
// asked, by calling compositorDrawsFrames, only when the answer decides.
bool RunThroughXwayland(const SessionFacts& session, const std::function<bool()>& compositorDrawsFrames);

// Makes the choice for this process: where it is Xwayland, Qt is told so
// through QT_QPA_PLATFORM. Must run before the application object is made.
void ChoosePlatform(int argc, const char* const* argv);

// The platforms that the user named for Qt to try in turn, "-platform" before
// QT_QPA_PLATFORM, each without its options ("offscreen:configfile=..."
// names offscreen); none where the user named none.
std::vector<std::string> PlatformsNamed(int argc, const char* const* argv);

// The X server named by "-display NAME", as Qt's X11 platform reads it, or
// null where DISPLAY names it.
const char* DisplayArgument(int argc, const char* const* argv);

// Whether Qt can find a display server on one of the platforms named: X11
// (xcb) or Wayland, whose servers are asked by x11Answers and
// waylandAnswers, only as far as the answer decides. Where none is named,
// Qt chooses one of the two by the session. A platform of another kind is
// Qt's to judge.
bool DisplayAnswers(const std::vector<std::string>& platforms, const std::function<bool()>& x11Answers,
                    const std::function<bool()>& waylandAnswers);

// The same for this process, with its arguments and environment, by
// connecting to the display servers. Must run after ChoosePlatform.
bool DisplayReachable(int argc, const char* const* argv);

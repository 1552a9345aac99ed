// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <vector>

// Which platform Qt starts on, X11 or Wayland, decided before the
// application object exists, from the session it was started in; and
// whether Qt will find a display server there. (Which of the desktop's
// units serves a window, once Qt runs, follows from Qt's platform:
// ChooseWindowUnit in desktop/.) Each display server is asked at most once
// in all this, and the X server's connection is kept for the X11 unit.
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
void ChooseQtPlatform(int argc, const char* const* argv);

// The platforms that Qt tries in turn: those the user named, "-platform"
// before QT_QPA_PLATFORM, each without its options
// ("offscreen:configfile=..." names offscreen); where the user named none,
// the session's own display first, as Qt takes it: Wayland where
// WAYLAND_DISPLAY names a compositor or XDG_SESSION_TYPE says the session
// is Wayland's, then X11.
std::vector<std::string> PlatformsQtTries(int argc, const char* const* argv);

// The X server named by "-display NAME", as Qt's X11 platform reads it, or
// null where DISPLAY names it.
const char* DisplayArgument(int argc, const char* const* argv);

// Whether Qt can find a display server on one of the platforms it tries,
// in their order: X11 (xcb) or Wayland, whose servers are asked by
// x11Answers and waylandAnswers, only as far as the answer decides. A
// platform of another kind is Qt's to judge.
bool DisplayAnswers(const std::vector<std::string>& platforms, const std::function<bool()>& x11Answers,
                    const std::function<bool()>& waylandAnswers);

// The same for this process, with its arguments and environment, by
// connecting to the display servers. Must run after ChooseQtPlatform.
bool DisplayReachable(int argc, const char* const* argv);

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Installs the program and starts it as a user would in a headless GNOME 43
# Wayland session, alone or after another window, and checks that it runs
# through Xwayland under GNOME's own frame, centred and scaled with that
# frame, and matched to its desktop entry. The other window is the program
# itself, on Wayland because the user said so, where Qt draws its frame and
# that frame counts in its size. The monitor has WIDTHxHEIGHT pixels, at the
# scale given or 1; through Xwayland the program is told the scale, as
# GNOME's settings daemon tells every X11 program, and draws at it.
# With "frame-scale-late", mutter takes the scale of the frames it draws
# only once it has framed the program's window at a scale of 1: the settings
# daemon starts then, after the program has read Xft.dpi, as the daemon's
# first step would give it.
# Usage: gnome_on_wayland.sh BUILD_DIR SCREENSHOT_DIR WIDTHxHEIGHT[@SCALE] alone|after-another-window|frame-scale-late
set -euo pipefail
case=$4
source "$(dirname "$0")/wayland_session.sh"
label="GNOME $3, $case"
settings=
[ "$case" != frame-scale-late ] || settings=late
start_wayland_session start_gnome_shell "$1" "$2" "$3" "$settings"

# framed_and_told WINDOW: succeeds once the X11 window is on show inside a
# frame of mutter's, which has told its sides.
framed_and_told() {
    xwininfo -id "$1" | grep -q 'Map State: IsViewable' && [ "$(top_level_of "$1")" != "$1" ] &&
        xprop -id "$1" _NET_FRAME_EXTENTS | grep -q ' = '
}

# The other window, the program on Wayland by the user's choice.
check_other_window() {
    local window kind fx fy fw fh cw ch own app
    window=$(gnome_windows | head -n 1)
    echo "$label: other window: $window"
    read -r kind fx fy fw fh cw ch own app <<<"$window"
    check "$label: the platform the user named is kept" wayland "$kind"
    check "$label: Qt draws the frame of its Wayland window" 1 "$own"
    check_scaled "$label: Wayland window's outer width scaled with Qt's frame" "$fw" "$design_width" \
        "${qt_frame[0]}" "$height"
    check_scaled "$label: Wayland window's outer height scaled with Qt's frame" "$fh" "$design_height" \
        "${qt_frame[1]}" "$height"
    check "$label: Wayland window matched to its desktop entry" Gnomone "$app"
}

# The program's window, the one that is not the other window.
check_window() {
    local window kind fx fy fw fh cw ch own app
    window=$(gnome_windows | grep -vxF "${other:-none}" | head -n 1)
    echo "$label: window: $window"
    read -r kind fx fy fw fh cw ch own app <<<"$window"
    check "$label: runs through Xwayland" x11 "$kind"
    check "$label: GNOME draws the frame" 0 "$own"
    check_title_bar "$label" "$fh" "$ch"
    check_outer_frame "$label" "0 0 $width $height" "$fx $fy $fw $fh" $((fw - cw)) $((fh - ch)) "$pixel_ratio"
    check "$label: matched to its desktop entry" Gnomone "$app"
}

# Before the settings daemon starts, the program is given Xft.dpi as the
# daemon's first step gives it.
[ "$case" != frame-scale-late ] || echo "Xft.dpi: $(awk -v scale="$scale" 'BEGIN {print 96 * scale}')" | xrdb -merge
# The device pixel ratio that Qt takes from Xft.dpi.
pixel_ratio=$(awk -v dpi="$(session_xft_dpi)" 'BEGIN {print dpi / 96}')
echo "$label: Xft.dpi $(session_xft_dpi), frames at $(gnome_frame_scale || echo 1), monitor ${width}x$height at scale $scale"

other=
if [ "$case" = after-another-window ]; then
    # The width and height of the frame that Qt draws as a user sees it, and
    # as mutter counts it in the window: under GNOME, Qt's Adwaita frame where
    # Qt has one (Qt 6.8), a border of 1 px and a title bar of 38 above it,
    # with a shadow outside it that shows nothing and counts in neither;
    # otherwise Qt's own (Qt 6.4), 3 px on each side and below and a title
    # bar of 30.
    qt_frame=(6 33)
    [ ! -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/wayland-decoration-client/libadwaita.so" ] || qt_frame=(2 40)
    show_program gnome_windows 1 -platform wayland
    # On Wayland the frame is told while Qt shows the window, and then no
    # longer followed.
    wait_for_checks 30 check_other_window || echo "check_other_window: not so within 30 seconds"
    check_other_window
    other=$(gnome_windows)
fi

show_program gnome_windows $((${other:+1} + 1))
# The program's X11 window, the one for which it asked mutter for its frame.
window=$(awk '$2 == "request-frame" {window = $3} END {print window}' "$x_session_dir/requests.log")
if [ "$case" = frame-scale-late ]; then
    framed=yes
    wait_for 30 framed_and_told "$window" || framed=no
    check "$label: mutter framed the window before it took the scale (extents $(frame_extents_of "$window"))" \
        yes "$framed"
    start_gnome_x11_settings
fi
wait_until_placed 30 Form1 "$window" check_window
check_window
gnome_screenshot "$(cd "$screenshots" && pwd)/gnome-$3-$case.png"
# How the window came on screen, by Xwayland's clock, when that went wrong.
[ "$failures" -eq 0 ] || { echo "Requests to Xwayland:"; cat "$x_session_dir/requests.log"; }

report

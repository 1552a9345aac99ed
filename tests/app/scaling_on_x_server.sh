#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the real program on X servers of the given sizes under one window
# manager, or none, and checks that the window, frame included, is centred on
# the screen and scaled by its height, and how often it was mapped and moved.
# A size may carry an Xft.dpi, as in 3840x2160@192, which X11 programs and
# the managers that scale their frames take for the desktop's scale, and
# ":late" for a manager that answers late: it is stopped before the program
# starts, and the request log lets it go on as soon as it records the
# program's request for its frame, so that a program that does not wait maps
# before the answer, and the answer still comes well within 200 ms.
# Usage: scaling_on_x_server.sh PROGRAM X_REQUESTS SCREENSHOT_DIR MANAGER|none SIZE[@DPI][:late]...
set -euo pipefail
program=$1
x_requests=$2
screenshots=$3
manager=$4
shift 4
here=$(dirname "$0")
source "$here/checks.sh"

case "$manager" in
    openbox | xfwm4 | metacity | mutter | kwin_x11 | icewm | fluxbox | none) ;;
    *) echo "unknown window manager $manager" >&2; exit 1 ;;
esac
# Where the comma warning opens is checked under the managers of the three
# desktops that draw their frames most differently.
case "$manager" in
    openbox | xfwm4 | kwin_x11) check_warning=yes ;;
    *) check_warning=no ;;
esac

# check_moves LABEL: checks how the program's window was mapped, and how
# often it moved after its map, from what the X server saw.
#
# Where the manager says it answers a request for the frame, the program asks
# for it before the map and waits for the answer: the map comes after the
# manager wrote the frame, or once the program has given the manager 300 ms
# by its own clock, which the X server, taking the request late on a busy
# machine, may see as less (200 ms at least is asked). Fluxbox answers only
# after the map, and is not waited for. What the program says of its frame at
# the map must be what the server saw: known where the manager wrote the
# frame before the map, also where it did so just as the program's time ran
# out (200 ms or more after the request), and unknown where it did not. With
# no manager, where the frame is known to be none, it is not judged.
#
# Where the program knew the frame and kept it, the window is mapped once at
# its place. Where it did not, which is the rule under KWin and Fluxbox and
# happens under any manager that answers after the program's deadline, or
# where the manager drew another frame than it told, the window is put
# right, and moves once for each time it was put right, or not at all where
# that came before the manager mapped the frame (metacity, when late, at
# 1920x1080), which the frame then shows by being mapped at its final place.
# Only mutter draws another frame than it told; it also maps its own frame
# and then moves it, for every program, so under mutter where the window
# ends is checked by check_window_placed alone.
check_moves() {
    local client maps moves mapped_at frame place put_right due=0 mapped told map_after told_after
    local asked=no waited=no seen
    client=$(printf '0x%x' "$program_window")
    frame=$(top_level_of "$client")
    place="($(geometry_of "$frame" | awk '{print $1 "," $2}'))"
    read -r maps moves mapped_at <<<"$(map_history "$frame")"
    read -r mapped told map_after told_after <<<"$(first_map "$client")"
    put_right=$(put_right_after_map)
    check "$1: mapped once" 1 "$maps"
    check "$1: the X server recorded the program's map" yes "$mapped"
    if [ "$manager" != fluxbox ] && manager_answers_frame_requests; then
        [ "$map_after" = - ] || asked=yes
        if [ "$told" = yes ] || { [ "$asked" = yes ] && [ "$map_after" -ge 200 ]; }; then
            waited=yes
        fi
        check "$1: the frame asked for before the map" yes "$asked"
        check "$1: the map waited for the frame (told before it: $told; mapped $map_after ms after the request)" \
            yes "$waited"
    fi
    if [ "$manager" != none ]; then
        if [ "$told_after" = - ] || [ "$told_after" -lt 200 ]; then
            check "$1: the program knew its frame at the map as the X server saw (answered ${told_after} ms after the request: judged from the X server's record)" \
                "$told" "$frame_known"
        elif [ "$late" = yes ]; then
            check "$1: the late manager answered within 200 ms of the request (after $told_after ms)" yes no
        else
            check "$1: the program knew its frame at the map, which the X server saw written before the map (the answer came $told_after ms after the request, as the program's time ran out)" \
                "yes yes" "$frame_known $told"
        fi
    fi
    [ "$manager" != mutter ] || return 0
    [ "$frame_known" = no ] || check "$1: the frame known at the map is the one drawn" 0 "$put_right"
    [ "$put_right" = 0 ] || [ "$mapped_at" = "$place" ] || due=$put_right
    check "$1: frame known at the map: $frame_known; put right $put_right times after it; moved $due times after it" \
        "$due" "$moves"
    if [ "$due" = 0 ]; then
        check "$1: mapped at its final place (not moved since)" "$place" "$mapped_at"
    else
        echo "$1: put right after the map, where the frame was mapped ($mapped_at) is not checked"
    fi
    [ "$moves" = "$due" ] || frame_events "$frame"
}

# run_on SIZE[@DPI][:late]: checks the program on an X server of its own,
# in a subshell (checked_in), with whose end the X session ends.
run_on() {
    local case=${1%:late} late=no
    [ "$case" = "$1" ] || late=yes
    local size=${case%@*} dpi=96 label="$1 $manager" name="$1-$manager"
    [ "$size" = "$case" ] || dpi=${case#*@}
    source "$here/x_session.sh"
    source "$here/window_geometry.sh"
    start_x_session "$size"
    echo "Xft.dpi: $dpi" | xrdb -merge
    pixel_ratio=$(awk -v dpi="$dpi" 'BEGIN {print dpi / 96}')
    [ "$manager" = none ] || start_window_manager "$manager"
    start_root_event_log
    if [ "$late" = yes ]; then
        kill -STOP -- "-$x_session_manager_group"
        start_request_log "$x_requests" "$x_session_manager_group"
    else
        start_request_log "$x_requests"
    fi
    start_program "$program"
    frame_known=$(frame_known_at_map 30) ||
        check "$label: the program says whether it knew its frame at the map" yes no
    at_rest() {
        check_window_placed "$label" "$size+0+0"
        check_moves "$label"
    }
    wait_until_placed 30 Form1 "$program_window" at_rest
    import -window root "$screenshots/window-$name.png"
    at_rest
    if [ "$check_warning" = yes ]; then
        check_warning_centred "$label" "$screenshots/comma-warning-$name.png"
    fi
}

mkdir -p "$screenshots"
for size in "$@"; do
    checked_in "$screenshots/scaling-$size-$manager.log" run_on "$size"
done

report

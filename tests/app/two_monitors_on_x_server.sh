#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the real program on an X screen that holds two monitors, a
# 1280x1024 one at the left and the primary 1920x1080 one at the right, with
# the pointer on each in turn and then on neither, and checks that the window
# opens on the monitor under the pointer, or else on the primary one,
# centred there and scaled by that monitor's height.
# Usage: two_monitors_on_x_server.sh PROGRAM X_REQUESTS SCREENSHOT_DIR MANAGER
set -euo pipefail
program=$1
x_requests=$2
screenshots=$3
manager=$4
here=$(dirname "$0")
source "$here/checks.sh"
source "$here/x_session.sh"
source "$here/window_geometry.sh"

left=1280x1024+0+0
right=1920x1080+1280+0

start_x_session 3200x1080
xrandr --setmonitor L 1280/338x1024/271+0+0 screen >/dev/null
xrandr --setmonitor '*R' 1920/508x1080/286+1280+0 none
start_window_manager "$manager"
start_root_event_log
start_request_log "$x_requests"
mkdir -p "$screenshots"

# open_with_pointer_at X Y NAME MONITOR
open_with_pointer_at() {
    xdotool mousemove "$1" "$2"
    start_program "$program"
    wait_until_placed 30 Form1 "$program_window" check_window_placed "$manager, pointer at $1,$2" "$4"
    import -window root "$screenshots/two-monitors-$3-$manager.png"
    check_window_placed "$manager, pointer at $1,$2" "$4"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

open_with_pointer_at 640 500 pointer-left "$left"
open_with_pointer_at 2240 540 pointer-right "$right"
# Below the left monitor, on no monitor at all.
open_with_pointer_at 640 1060 pointer-nowhere "$right"

report

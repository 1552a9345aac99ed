#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the real program under a window manager that never settles
# (restless_manager.cpp): it answers the request for the frame, never puts
# the window into a frame, and tells another frame every 200 ms for as long
# as it runs. Checks that the program follows it through start-up, then
# says that it no longer follows its frame, drops its watch on the window,
# and neither moves nor sizes the window again while the manager goes on.
# Usage: restless_manager_on_x_server.sh PROGRAM X_REQUESTS RESTLESS_MANAGER
set -euo pipefail
program=$1
x_requests=$2
manager=$3
here=$(dirname "$0")
source "$here/checks.sh"
source "$here/x_session.sh"
source "$here/window_geometry.sh"

start_x_session 1024x768
"$manager" >"$x_session_dir/manager.log" 2>&1 &
x_session_pids+=($!)
wait_for 10 grep -qx managing "$x_session_dir/manager.log" ||
    { echo "the restless manager did not take the screen" >&2; cat "$x_session_dir/manager.log" >&2; exit 1; }
start_request_log "$x_requests"
start_program "$program"
client=$(printf '0x%x' "$program_window")

frame_known=$(frame_known_at_map 30) || frame_known="nothing said"
check "the program knew its frame at the map" yes "$frame_known"
settled=yes
no_longer_follows 30 Form1 || settled=no
check "Form1 no longer follows its frame, within 30 seconds" yes "$settled"
put_right=$(put_right_after_map)
check "the window was put right through start-up for the frames told ($put_right times)" yes \
    "$([ "$put_right" -gt 0 ] && echo yes || echo no)"

# Lines of the request log after the program dropped its watch on the window.
after_unwatch() {
    awk -v window="$client" '$2 == "unwatch" && $3 == window {dropped = 1; next} dropped' \
        "$x_session_dir/requests.log"
}

# frames_told_after_unwatch COUNT: succeeds once the request log holds COUNT
# writes of the window's frame after the program dropped its watch on it.
frames_told_after_unwatch() {
    [ "$(after_unwatch | awk -v window="$client" '$2 == "frame" && $3 == window' | wc -l)" -ge "$1" ]
}

told=yes
wait_for 30 frames_told_after_unwatch 3 || told=no
check "the X server saw the program drop its watch on the window, and the manager tell 3 frames after that" \
    yes "$told"
request_log_caught_up
check "the program asked no move or size of its window since it dropped its watch" "" \
    "$(after_unwatch | awk -v window="$client" '$2 == "configure" && $3 == window && $4 == "own"')"
check "the program put the window right no more once it said it no longer follows its frame" 0 \
    "$(program_messages | sed -n '/no longer follows its frame/,$p' | grep -c 'put right' || true)"
check "the program still runs" yes "$(program_ended && echo no || echo yes)"
[ "$failures" -eq 0 ] || { echo "Requests to the X server:"; cat "$x_session_dir/requests.log"; }

report

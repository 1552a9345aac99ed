#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the real program on an X server, types into it as a person would,
# reads the result back through the clipboard and takes a screenshot.
# Usage: window_on_x_server.sh SCREENSHOT_DIR PROGRAM [ARGUMENTS...]
# (the program may be a wrapper such as valgrind followed by the program)
set -euo pipefail
screenshots=$1
shift
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/checks.sh"

start_x_session 1024x768 openbox
start_program "$@"

# The focus starts in Text1: what is typed at once lands there.
check_reckoned "3 over 4" 3 4 "36° 52'"
mkdir -p "$screenshots"
import -window root "$screenshots/window-1024x768.png"

# From the focus in the result box, round to Text1.
for case in "4 over 3|4|3|53° 08'" "8 over 5 carries|8|5|58° 00'" "height over no shadow|5||90° 00'" \
    "letters are swallowed|1a|1b|45° 00'"; do
    IFS='|' read -r label height shadow expected <<<"$case"
    xdotool key Tab
    check_reckoned "$label" "$height" "$shadow" "$expected"
done

# Return and the keypad's Enter press the button when it has the focus, and
# nothing when a box has it: the result, emptied by the typing, stays empty.

# press_in_box KEY HEIGHT SHADOW: from the focus in the result box, types both
# lengths, presses KEY in the shadow's box, and prints what the result box
# shows then, empty or not, where it leaves the focus. Since an empty box
# copies nothing, the copy is followed by a comma, whose warning tells that
# the program has handled it; one before tells that no earlier copy is still
# on its way to the emptied clipboard.
press_in_box() {
    xdotool key Tab
    enter_lengths "$2" "$3"
    xdotool key "$1"
    keys_handled || { echo "no warning before the copy"; return; }
    copy_keys "$x_session_dir/result" "Tab Tab ctrl+a ctrl+c shift+Tab shift+Tab" keys_handled ||
        { echo "no warning after the copy, or the clipboard could not be read"; return; }
    xdotool key Tab Tab
    cat "$x_session_dir/result"
}

# check_pressed_on_button LABEL KEY HEIGHT SHADOW EXPECTED: from the focus in
# the result box, types both lengths, presses KEY on the button and checks
# that the result box, where the focus is left, comes to show EXPECTED.
check_pressed_on_button() {
    xdotool key Tab
    enter_lengths "$3" "$4"
    xdotool key Tab "$2" Tab
    check_focused_text "$1" "$5"
}

check "Return in a box reckons nothing" "" "$(press_in_box Return 1 3)"
check_pressed_on_button "Return on the button" Return 1 3 "18° 26'"
check "keypad Enter in a box reckons nothing" "" "$(press_in_box KP_Enter 3 1)"
check_pressed_on_button "keypad Enter on the button" KP_Enter 3 1 "71° 34'"

# A comma brings up the warning and is not inserted.
check_comma_refused "" import -window root "$screenshots/comma-warning.png"

check_closes_cleanly
program_errors=$(grep -v -e 'XDG_RUNTIME_DIR' -e '^gnomone\.desktop: ' "$x_session_dir/program.err" | tail -n 80 || true)
[ -z "$program_errors" ] || printf 'what the program wrote on stderr:\n%s\n' "$program_errors"
report

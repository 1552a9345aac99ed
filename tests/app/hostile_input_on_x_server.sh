#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Throws at the real program what a careless or hostile user could: a
# megabyte of pasted digits, a hundred thousand characters of mixed Unicode
# with NULs, numbers of five thousand digits, a thousand clicks and twenty
# commas. Every step is bounded in time; each paste must land whole in both
# boxes, the result box must show what the reckoning gives for what they
# hold, and at the end the program must still reckon 3 over 4.
# Usage: hostile_input_on_x_server.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/checks.sh"

# check_box_holds LABEL FILE: checks that the box that has the focus holds
# what FILE holds, copied out of it to the emptied clipboard.
check_box_holds() {
    local copy=$x_session_dir/box-copy
    copy_keys "$copy" "ctrl+a ctrl+c" clipboard_filled 30 || true
    check "$1" yes "$(cmp -s "$2" "$copy" && echo yes || echo no)"
}

# paste_both_and_reckon LABEL FILE: from the focus in Text1, puts FILE on the
# clipboard, replaces both inputs by it, checks that each box holds it whole
# and presses the button. The comma typed first tells that no copy asked of
# the program is still on its way to the clipboard, and the one typed after
# the pastes that the program has taken them, within a minute. The focus is
# left in Text3.
paste_both_and_reckon() {
    keys_handled || check "the comma before the paste is answered" yes no
    clipboard_from "$2"
    xdotool key ctrl+a ctrl+v Tab ctrl+a ctrl+v
    check "$1 in both boxes is taken within a minute" yes "$(keys_handled 60 && echo yes || echo no)"
    xdotool key shift+Tab
    check_box_holds "$1 lands whole in the height's box" "$2"
    xdotool key Tab
    check_box_holds "$1 lands whole in the shadow's box" "$2"
    # The mnemonic leaves the focus in the shadow's box.
    xdotool key alt+c Tab Tab
}

alive() { kill -0 "$program_pid" 2>/dev/null && echo yes || echo no; }

start_x_session 1024x768 openbox
start_program "$program"
data=$x_session_dir

head -c 1048576 /dev/zero | tr '\0' '7' >"$data/megabyte"
block=$(printf '😀 שלום مرحبا e\xcc\x81a\xcc\x8a 中文 1.2,3 -+e\xe2\x80\x8f\xe2\x80\xae')
# Four thousand of them, with a NUL between each two: Qt would take one at
# the end for the end of a C string, and drop it.
for _ in $(seq 3999); do printf '%s\0' "$block"; done >"$data/unicode"
printf '%s' "$block" >>"$data/unicode"
head -c 5000 /dev/zero | tr '\0' '1' >"$data/digits"

paste_both_and_reckon "a megabyte of digits" "$data/megabyte"
check_focused_text "a megabyte of digits over as many has no ratio" indeterminata

xdotool key Tab
paste_both_and_reckon "mixed Unicode with NULs" "$data/unicode"
check_focused_text "mixed Unicode with NULs reads as no height over no shadow" "0° 00'"

xdotool key Tab
paste_both_and_reckon "five thousand digits" "$data/digits"
check_focused_text "five thousand digits over five thousand have no ratio" indeterminata

# Right-clicks the result box and closes the menu that this opens. Keys can
# overtake clicks while the window manager holds the pointer, as openbox
# does at each press to focus and raise the window under it; the menu shows
# only once the program has handled every click before it. The focus is
# left in the result box.
clicks_handled() {
    xdotool mousemove --window "$program_window" 130 152 click 3
    wait_for 60 menu_shown || return 1
    xdotool key Escape
    wait_for 10 eval '! menu_shown'
}

# Succeeds while a window of the program other than its main one is on show.
menu_shown() {
    xdotool search --onlyvisible --classname '^gnomone$' | grep -qvx "$program_window"
}

# The button sits at 24,88 and the result box at 24,136, each 217 by 33
# pixels on a screen 768 high. A new shadow empties the result box, which
# only the clicks can fill again. The comma tells that no copy is still on
# its way, which could hand the check after the clicks the result from before
# them.
xdotool key Tab Tab ctrl+a BackSpace
xdotool type 7
keys_handled || check "the comma before the clicks is answered" yes no
timeout 120 xdotool mousemove --window "$program_window" 130 104 click --repeat 1000 --delay 1 1
clicks_handled || check "the clicks are handled within a minute" yes no
check_focused_text "a thousand clicks on five thousand digits over 7 leave one result" "90° 00'"

xdotool key Tab
answered=0
for _ in $(seq 20); do
    xdotool type ,
    if answer_comma_warning; then
        answered=$((answered + 1))
    fi
done
check "twenty commas bring twenty warnings, each answered" 20 "$answered"

check_reckoned "after the storm 3 over 4 still gives 36° 52'" 3 4 "36° 52'"
check "the program still runs" yes "$(alive)"

report

#!/usr/bin/env bash
# Throws at the real program what a careless or hostile user could: a
# megabyte of pasted digits, a hundred thousand characters of mixed Unicode
# with NULs, numbers of five thousand digits, a thousand clicks and twenty
# commas. Every step is bounded in time; after each one the result box must
# hold one short result, and at the end the program must still
# reckon 3 over 4.
# Usage: hostile_input_on_x_server.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/checks.sh"

# Puts the given file on the clipboard; xclip serves it until replaced.
clipboard_from() {
    xclip -selection clipboard -i "$1" >/dev/null 2>&1
}

# paste_both_and_reckon FILE: from the focus in Text1, puts FILE on the
# clipboard, replaces both inputs by it and presses the button. The comma
# typed first tells that no copy asked of the program is still on its way to
# the clipboard, and the one typed after the pastes that the program has
# taken them, within a minute, before the clipboard is emptied to read the
# result. The focus is left in Text3.
paste_both_and_reckon() {
    keys_handled || check "the comma before the paste is answered" yes no
    clipboard_from "$1"
    xdotool key ctrl+a ctrl+v Tab ctrl+a ctrl+v
    taken=$(keys_handled 60 && echo yes || echo no)
    xdotool key alt+c Tab Tab
}

# A short result, or the word for lengths that have no ratio.
short_result="-?[0-9]{1,2}° [0-5][0-9]'|indeterminata"

is_short_result() { printf '%s\n' "$1" | grep -qxE -e "$short_result" && echo yes || echo no; }

alive() { kill -0 "$program_pid" 2>/dev/null && echo yes || echo no; }

start_x_session 1024x768 openbox
start_program "$program"
data=$x_session_dir

head -c 1048576 /dev/zero | tr '\0' '7' >"$data/megabyte"
block=$(printf '😀 שלום مرحبا e\xcc\x81a\xcc\x8a 中文 1.2,3 -+e\xe2\x80\x8f\xe2\x80\xae')
: >"$data/unicode"
for _ in $(seq 4000); do printf '%s\0' "$block" >>"$data/unicode"; done
head -c 5000 /dev/zero | tr '\0' '1' >"$data/digits"

paste_both_and_reckon "$data/megabyte"
check "a megabyte of digits in both boxes is taken within a minute" yes "$taken"
text=$(focused_text "$short_result")
check "a megabyte of digits in both boxes gives a short result" yes "$(is_short_result "$text")"
echo "  shown: '$text'"

xdotool key Tab
paste_both_and_reckon "$data/unicode"
check "mixed Unicode is taken within a minute" yes "$taken"
text=$(focused_text "$short_result")
check "mixed Unicode with NULs gives a short result" yes "$(is_short_result "$text")"
echo "  shown: '$text'"

xdotool key Tab
paste_both_and_reckon "$data/digits"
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
# pixels on a screen 768 high. The comma tells that no copy is still on its
# way, which could hand the check after the clicks the result from before
# them.
xdotool key Tab
keys_handled || check "the comma before the clicks is answered" yes no
timeout 120 xdotool mousemove --window "$program_window" 130 104 click --repeat 1000 --delay 1 1
clicks_handled || check "the clicks are handled within a minute" yes no
text=$(focused_text "$short_result")
check "a thousand clicks leave one short result" yes "$(is_short_result "$text")"
echo "  shown: '$text'"

xdotool key Tab
answered=0
for _ in $(seq 20); do
    xdotool type ,
    if comma_warning_shown && answer_comma_warning; then
        answered=$((answered + 1))
    fi
done
check "twenty commas bring twenty warnings, each answered" 20 "$answered"

check_reckoned "after the storm 3 over 4 still gives 36° 52'" 3 4 "36° 52'"
check "the program still runs" yes "$(alive)"

report

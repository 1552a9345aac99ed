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

# From the focus in Text1: replaces both inputs by the clipboard, presses the
# button, and leaves the focus in Text3, where the caret costs nothing to
# draw, so that the program can settle.
paste_both_and_reckon() {
    xdotool key ctrl+a ctrl+v Tab ctrl+a ctrl+v alt+c Tab Tab
    settled=$(wait_until_settled 60 && echo yes || echo no)
}

is_short_result() {
    case "$1" in
        indeterminata) echo yes ;;
        *) echo "$1" | grep -qE "^-?[0-9]{1,2}° [0-5][0-9]'$" && echo yes || echo no ;;
    esac
}

alive() { kill -0 "$program_pid" 2>/dev/null && echo yes || echo no; }

start_x_session 1024x768 openbox
start_program "$program"
data=$x_session_dir

head -c 1048576 /dev/zero | tr '\0' '7' >"$data/megabyte"
block=$(printf '😀 שלום مرحبا e\xcc\x81a\xcc\x8a 中文 1.2,3 -+e\xe2\x80\x8f\xe2\x80\xae')
: >"$data/unicode"
for _ in $(seq 4000); do printf '%s\0' "$block" >>"$data/unicode"; done
head -c 5000 /dev/zero | tr '\0' '1' >"$data/digits"

clipboard_from "$data/megabyte"
paste_both_and_reckon
check "a megabyte of digits in both boxes is taken within a minute" yes "$settled"
text=$(focused_text)
check "a megabyte of digits in both boxes gives a short result" yes "$(is_short_result "$text")"
echo "  shown: '$text'"

xdotool key Tab
clipboard_from "$data/unicode"
paste_both_and_reckon
check "mixed Unicode is taken within a minute" yes "$settled"
text=$(focused_text)
check "mixed Unicode with NULs gives a short result" yes "$(is_short_result "$text")"
echo "  shown: '$text'"

xdotool key Tab
clipboard_from "$data/digits"
paste_both_and_reckon
check "five thousand digits over five thousand have no ratio" indeterminata "$(focused_text)"

# The button sits at 24,88 and is 217 by 33 pixels on a screen 768 high.
timeout 120 xdotool mousemove --window "$program_window" 130 104 click --repeat 1000 --delay 1 1
wait_until_settled 60 || true
xdotool key Tab   # the clicks gave the button the focus
text=$(focused_text)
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

xdotool key ctrl+a BackSpace
xdotool type --delay 30 3
xdotool key Tab ctrl+a BackSpace
xdotool type --delay 30 4
xdotool key alt+c Tab Tab
wait_until_settled 30 || true
check "after the storm 3 over 4 still gives 36° 52'" "36° 52'" "$(focused_text)"
check "the program still runs" yes "$(alive)"

report

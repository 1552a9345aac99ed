#!/usr/bin/env bash
# Starts the real program on an X server, types into it as a person would,
# reads the result back through the clipboard and takes a screenshot.
# Usage: window_on_x_server.sh SCREENSHOT_DIR PROGRAM [ARGUMENTS...]
# (the program may be a wrapper such as valgrind followed by the program)
set -euo pipefail
screenshots=$1
shift
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/checks.sh"

# Types both lengths, presses Alt+C and prints what the result box shows.
reckon() {
    xdotool key Tab   # from the result box round to Text1
    xdotool key ctrl+a BackSpace
    xdotool type --delay 30 "$1"
    xdotool key Tab ctrl+a BackSpace
    xdotool type --delay 30 "$2"
    xdotool key alt+c
    wait_until_settled 60 || true
    xdotool key Tab Tab   # the mnemonic leaves the focus in Text2
    focused_text
}

start_x_session 1024x768 openbox
start_program "$@"

# The focus starts in Text1: what is typed at once lands there.
xdotool type --delay 30 3
xdotool key Tab
xdotool type --delay 30 4
xdotool key alt+c
wait_until_settled 60 || true
mkdir -p "$screenshots"
import -window root "$screenshots/window-1024x768.png"
xdotool key Tab Tab
check "3 over 4" "36° 52'" "$(focused_text)"

check "4 over 3" "53° 08'" "$(reckon 4 3)"
check "8 over 5 carries" "58° 00'" "$(reckon 8 5)"
check "height over no shadow" "90° 00'" "$(reckon 5 '')"
check "letters are swallowed" "45° 00'" "$(reckon 1a 1b)"

# Types both lengths, presses KEY in the shadow's box, or on the button when
# WHERE is "button", and prints what the result box shows then.
press_after_typing() {
    local where=$1 key=$2
    xdotool key Tab ctrl+a BackSpace
    xdotool type --delay 30 "$3"
    xdotool key Tab ctrl+a BackSpace
    xdotool type --delay 30 "$4"
    [ "$where" != button ] || xdotool key Tab
    xdotool key "$key"
    wait_until_settled 60 || true
    [ "$where" = button ] && xdotool key Tab || xdotool key Tab Tab
    focused_text
}

# Return and the keypad's Enter press the button when it has the focus, and
# nothing when a box has it: the result, emptied by the typing, stays empty.
check "Return in a box reckons nothing" "" "$(press_after_typing box Return 1 3)"
check "Return on the button" "18° 26'" "$(press_after_typing button Return 1 3)"
check "keypad Enter in a box reckons nothing" "" "$(press_after_typing box KP_Enter 3 1)"
check "keypad Enter on the button" "71° 34'" "$(press_after_typing button KP_Enter 3 1)"

# A comma brings up the warning and is not inserted.
xdotool key Tab
xdotool key ctrl+a BackSpace
xdotool type --delay 30 12
xdotool type ,
if comma_warning_shown; then
    check "comma warning appears" yes yes
    import -window root "$screenshots/comma-warning.png"
    answer_comma_warning || true
else
    check "comma warning appears" yes no
fi
check "comma not inserted" "12" "$(focused_text)"

close_program
check "closing the window ends the program cleanly" 0 "$program_status"
program_errors=$(grep -v -e 'XDG_RUNTIME_DIR' -e '^gnomone\.desktop: ' "$x_session_dir/program.err" | tail -n 80 || true)
[ -z "$program_errors" ] || printf 'what the program wrote on stderr:\n%s\n' "$program_errors"
report

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the real program on an X server with openbox and reads it through
# AT-SPI, as Orca reads it on Linux (atspi_reader.py): each control's role
# and name, which of them take the focus, the focus as Tab moves it, what a
# screen reader hears of a result, and the comma warning as an alert with
# its title and message. Qt 6.8 announces the result; Qt 6.4 has no
# announcement, and a screen reader hears only the text put into the
# result's box.
# Usage: screen_reader_on_x_server.sh QT_VERSION PROGRAM (on the session's
# bus: X_SESSION_PROGRAM_BUS=yes)
set -euo pipefail
qt_version=$1
shift
here=$(dirname "$0")
[ "${X_SESSION_PROGRAM_BUS:-no}" = yes ] || { echo "the program needs the session's bus: X_SESSION_PROGRAM_BUS=yes" >&2; exit 2; }
source "$here/x_session.sh"
source "$here/checks.sh"

# The accessibility bus that the session's bus starts on demand, on a socket
# of the session's own, and the screen reader's switch, which its launcher
# would otherwise keep in the user's settings, kept in memory. Neither the
# program nor the reader may find a bus of the desktop around the test.
export XDG_RUNTIME_DIR=$x_session_dir/runtime GSETTINGS_BACKEND=memory
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS

height='Altezza oggetto'
shadow='Lunghezza ombra'
button="Calcola l'altezza angolare del Sole"
result='Altezza angolare del Sole'
warning_message='Usare il punto al posto della virgola decimale!'
boxes='text|entry'
# libatspi 2.56 (Debian 13) names the push button's role "button".
buttons='push button|button'

reader() { DBUS_SESSION_BUS_ADDRESS=$x_session_bus /usr/bin/python3 "$here/atspi_reader.py" "$@"; }
# The name of what has the focus, or nothing when nothing has it.
focused() { reader focus gnomone "$program_pid" 2>/dev/null | cut -f 2 || true; }
focused_is() { [ "$(focused)" = "$1" ]; }
events=$x_session_dir/events

# heard KIND NAME [DATA]: succeeds once the listener has written an event of
# KIND from the accessible NAME, carrying DATA when given.
heard() {
    awk -F '\t' -v kind="$1" -v name="$2" -v data="${3-}" -v given="${3+yes}" \
        '$1 == kind && $3 == name && (given != "yes" || $4 == data) { found = 1 } END { exit !found }' "$events"
}

# focus_heard_after LINES: the name of the first focus that the listener
# heard after its first LINES lines; fails when it has heard none.
focus_heard_after() {
    tail -n "+$(($1 + 1))" "$events" | awk -F '\t' '$1 == "focus" { print $3; found = 1; exit } END { exit !found }'
}

# check_control LABEL NAME ROLES STATES: checks that the accessible called
# NAME, the first in the tree read last, has one of ROLES (an extended
# regular expression) and STATES.
check_control() {
    local role states
    IFS=$'\t' read -r role states < <(awk -F '\t' -v name="$2" '$2 == name { sub(/^ */, "", $1); print $1 "\t" $3; exit }' \
        "$x_session_dir/tree") || true
    [[ ! "$role" =~ ^($3)$ ]] || role=$3
    check "$1" "$3 $4" "$role $states"
}

start_x_session 1024x768 openbox

# The screen reader, up before the program as on a desktop; it ends when its
# input does.
start_listener reader listen || { echo "the listener did not start" >&2; exit 1; }

# Started on demand by the session's bus, the accessibility bus carries the
# session's mark, by which the session's end stops it.
marked=()
while read -r process pid; do
    tr '\0' '\n' <"/proc/$pid/environ" | grep -qxF "GNOMONE_X_SESSION=$x_session_dir" && marked+=("$process")
done < <(reader processes)
check "the accessibility bus's processes carry the session's mark" "launcher bus registry" "${marked[*]}"

start_program "$@"
wait_for 60 focused_is "$height" || true
reader tree gnomone "$program_pid" >"$x_session_dir/tree" || true
echo "The window as AT-SPI reads it (role, name, states):"
cat "$x_session_dir/tree"
check "the application" "application gnomone" "$(head -n 1 "$x_session_dir/tree" | cut -f 1-2 | tr '\t' ' ')"
check "the window's title" yes "$(sed -n 2p "$x_session_dir/tree" | cut -f 2 | grep -q '^Gnomone' && echo yes || echo no)"
check_control "the height's box" "$height" "$boxes" "focusable focused"
check_control "the shadow's box" "$shadow" "$boxes" focusable
check_control "the button" "$button" "$buttons" focusable
check_control "the result's box" "$result" "$boxes" "focusable read-only"
# The labels, none of which takes the focus: the two captions and the web
# address.
check "the labels" "$height -
$shadow -
web address -" "$(awk -F '\t' '$1 ~ /^ *label$/ { sub(/^https?:\/\/.+/, "web address", $2);
    print $2, ($3 ~ /focusable/ ? "focusable" : "-") }' "$x_session_dir/tree" | sort)"

# Tab moves the focus in the design's order, and back to the start; each
# move is heard as a focus event and shows in the focused state. The focus
# that the window opens with shows in the state alone: Qt's bridge drops
# the events sent before the registry has told it who listens, which it
# asks as the program starts.
moves="$(focused);"
told=""
for name in "$shadow" "$button" "$result" "$height"; do
    seen=$(wc -l <"$events")
    xdotool key Tab
    wait_for 60 focus_heard_after "$seen" || true
    told+="$(focus_heard_after "$seen" || true);"
    wait_for 60 focused_is "$name" || true
    moves+="$(focused);"
done
echo "The focus as Tab moves it: $moves"
check "the focused state as Tab moves it" "$height;$shadow;$button;$result;$height;" "$moves"
check "the focus events as Tab moves it" "$shadow;$button;$result;$height;" "$told"

# From the height's box: 3 and 4, and the button pressed from the keyboard;
# the result goes into its box, away from the focus, which stays put.
enter_lengths 3 4
xdotool key alt+c
inserted=yes
wait_for 60 heard text-inserted "$result" "36° 52'" || inserted=no
check "the result heard as text put into its box" yes "$inserted"
IFS=. read -r qt_major qt_minor _ <<<"$qt_version"
if [ "$qt_major" -gt 6 ] || { [ "$qt_major" -eq 6 ] && [ "$qt_minor" -ge 8 ]; }; then
    announced=yes
    wait_for 60 heard announcement "$result" || announced=no
    check "the result announced from its box" "yes 36° 52' 1" \
        "$announced $(awk -F '\t' -v name="$result" '$1 == "announcement" && $3 == name { print $4, $5; exit }' "$events")"
else
    echo "Qt $qt_version offers no announcement: a screen reader hears the result only as text put into its box"
fi
check "the focus left in the shadow's box" "$shadow" "$(focused)"

# The comma warning: an alert, heard as it becomes active, with its title,
# its message and its button, which has the focus.
xdotool type ,
activated=yes
wait_for 60 heard window-activated 'Separazione decimale' || activated=no
check "the comma warning heard as it becomes active" yes "$activated"
wait_for 60 focused_is OK || true
reader tree gnomone "$program_pid" >"$x_session_dir/tree" || true
echo "The comma warning as AT-SPI reads it:"
sed -n '/^ *\(alert\|dialog\)\t/,$p' "$x_session_dir/tree"
check_control "the comma warning" 'Separazione decimale' 'alert|dialog' -
check "the comma warning's message" label \
    "$(awk -F '\t' -v text="$warning_message" '$2 == text { sub(/^ */, "", $1); print $1; exit }' "$x_session_dir/tree")"
check_control "the comma warning's button" OK "$buttons" "focusable focused"
answer_comma_warning || check "comma warning answered" yes no

echo "What the listener heard:"
cat "$events"
stop_listener
check_closes_cleanly
program_errors=$(grep -v -e 'XDG_RUNTIME_DIR' -e '^gnomone\.desktop: ' "$x_session_dir/program.err" | tail -n 80 || true)
[ -z "$program_errors" ] || printf 'what the program wrote on stderr:\n%s\n' "$program_errors"
report

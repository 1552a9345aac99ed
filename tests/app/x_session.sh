# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by the end-to-end tests: a private X server, a D-Bus session bus of
# its own and optionally a window manager, for one test, all stopped when the
# test exits. The program gets the session's bus only when the test sets
# X_SESSION_PROGRAM_BUS=yes; otherwise it runs with no bus, as in a bare X
# session.

x_session_pids=()
x_session_server_pid=
x_session_bus_pid=
x_session_bus=
x_session_manager_group=
x_session_dir=$(mktemp -d)
# Everything the session starts, and everything that starts in turn (the
# services that its bus starts on demand among them), carries this mark in
# its environment, by which whatever outlives the session is found and
# stopped.
export GNOMONE_X_SESSION=$x_session_dir

x_session_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
source "$x_session_scripts/deadline.sh"

# Stops the programs, then the window manager with everything it started,
# then the bus and the X server, and last whatever else carries the mark. A
# window manager that outlives its server may take the lost connection for a
# crash and start again (KWin does), on the same display number, which the
# next test's server may hold by then.
stop_x_session() {
    for pid in "${x_session_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [ -z "$x_session_manager_group" ] || kill -KILL -- "-$x_session_manager_group" 2>/dev/null || true
    [ -z "$x_session_bus_pid" ] || kill "$x_session_bus_pid" 2>/dev/null || true
    [ -z "$x_session_server_pid" ] || kill "$x_session_server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    # What outlives even that is named by the test command's own check.
    "$x_session_scripts/marked-processes" --stop "GNOMONE_X_SESSION=$x_session_dir" >/dev/null || true
    rm -rf "$x_session_dir"
}
trap stop_x_session EXIT


# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds, and fails when it has not within SECONDS by the clock; no try
# starts after that, and one under way then is let end.
wait_for() {
    local deadline
    deadline=$(deadline_in "$1")
    shift
    until "$@" >/dev/null 2>&1; do
        sleep 0.1
        before "$deadline" || return 1
    done
}

# find_window SECONDS SEARCH...: prints the first window that xdotool's
# search finds and that holds no other window it finds, searching every
# tenth of a second for at most SECONDS by the clock. Mutter since 44 has
# its frames drawn by a client of its own, which names each frame as the
# window that it holds; that frame is not the window searched for. A search
# fails outright when a window closes while it walks the tree, as windows do
# while a window manager starts.
find_window() {
    local deadline found
    deadline=$(deadline_in "$1")
    shift
    while :; do
        # shellcheck disable=SC2046 # one window id a word
        found=$(innermost_window $(xdotool search "$@" 2>/dev/null)) || true
        [ -z "$found" ] || { echo "$found"; return 0; }
        sleep 0.1
        before "$deadline" || return 1
    done
}

# innermost_window WINDOW...: prints the first of the windows that holds
# none of the others; fails when none is given or one has closed.
innermost_window() {
    local window other held
    for window in "$@"; do
        # The windows below it, the lines after the count of its children.
        held=$(xwininfo -tree -id "$window" 2>/dev/null | awk '/^ *[0-9]+ child(ren)?:$/ {below = 1; next} below') ||
            return 1
        for other in "$@"; do
            [ "$other" = "$window" ] || ! grep -q "^ *$(printf '0x%x' "$other") " <<<"$held" || continue 2
        done
        echo "$window"
        return 0
    done
    return 1
}

# start_x_session WIDTHxHEIGHT [WINDOW_MANAGER]: sets DISPLAY to a new Xvfb,
# starts the session's bus, and starts the window manager, if named, as
# start_window_manager does.
start_x_session() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$x_session_dir/display" 2>/dev/null &
    x_session_server_pid=$!
    wait_for 10 test -s "$x_session_dir/display" || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$x_session_dir/display")"
    start_session_bus
    [ -z "${2:-}" ] || start_window_manager "$2"
}

# Starts the session's private D-Bus session bus and sets x_session_bus.
start_session_bus() {
    dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$x_session_dir/bus" 2>/dev/null &
    x_session_bus_pid=$!
    wait_for 10 test -s "$x_session_dir/bus" || { echo "the session bus did not start" >&2; exit 1; }
    x_session_bus=$(head -n 1 "$x_session_dir/bus")
}

# start_window_manager NAME: starts one of the window managers of Debian's
# common desktops, with a home of its own, and waits until it decorates
# windows, as it would long before a user starts a program.
start_window_manager() {
    local home=$x_session_dir/home
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    local -a command
    case "$1" in
        openbox) command=(openbox --sm-disable) ;;
        xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
        metacity) command=(metacity) ;;
        mutter) command=(mutter --x11 --replace) ;;
        kwin_x11) command=(kwin_x11 --replace) ;;
        icewm) command=(icewm) ;;
        fluxbox) command=(fluxbox) ;;
        *) echo "unknown window manager $1" >&2; exit 1 ;;
    esac
    # In a process group of its own, with its helpers, so that all of it can
    # be stopped together, on the session's bus.
    setsid env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
        DBUS_SESSION_BUS_ADDRESS="$x_session_bus" "${command[@]}" >"$x_session_dir/window-manager.log" 2>&1 &
    x_session_manager_group=$!
    # A manager names itself on the root window once it has taken the screen.
    wait_for 60 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
        { echo "$1 did not take the screen" >&2; cat "$x_session_dir/window-manager.log" >&2; exit 1; }
    # A small window of xev's stands for any program: once it sits in a
    # frame, the manager is at work. One that is still starting may leave a
    # window alone for good (openbox at times maps it without a frame), so a
    # probe not framed ten seconds after it shows gives way to a new one, and
    # none starts after a minute.
    local deadline attempt=0 probe window framed
    deadline=$(deadline_in 60)
    while before "$deadline"; do
        attempt=$((attempt + 1))
        xev -geometry 40x40 -name "gnomone-probe-$attempt" >/dev/null 2>&1 &
        probe=$!
        framed=no
        if window=$(find_window 10 --name "^gnomone-probe-$attempt\$") &&
            wait_for 10 sh -c "! xwininfo -tree -id $window | grep -q 'Parent window id:.*(the root window)'"; then
            framed=yes
        fi
        kill "$probe"
        wait "$probe" 2>/dev/null || true
        [ "$framed" = no ] || return 0
    done
    echo "$1 did not take in a window" >&2
    cat "$x_session_dir/window-manager.log" >&2
    xprop -root _NET_SUPPORTING_WM_CHECK _NET_CLIENT_LIST >&2
    xwininfo -root -children >&2
    exit 1
}

# The program says on stderr, in this category, whether it knew its frame
# when it placed its window for its first map, just before the map.
x_session_program_logging=${QT_LOGGING_RULES:+$QT_LOGGING_RULES;}gnomone.desktop.debug=true

# start_program COMMAND...: starts it in the background and sets program_pid
# and program_window.
start_program() {
    if [ "${X_SESSION_PROGRAM_BUS:-no}" = yes ]; then
        DBUS_SESSION_BUS_ADDRESS=$x_session_bus QT_LOGGING_RULES=$x_session_program_logging \
            "$@" 2>"$x_session_dir/program.err" &
    else
        env -u DBUS_SESSION_BUS_ADDRESS QT_LOGGING_RULES="$x_session_program_logging" \
            "$@" 2>"$x_session_dir/program.err" &
    fi
    x_session_pids+=($!)
    program_pid=$!
    program_window=$(find_window 120 --onlyvisible --name '^Gnomone') ||
        { echo "the window did not appear" >&2; cat "$x_session_dir/program.err" >&2; exit 1; }
}

# start_listener COMMAND...: starts COMMAND, a screen reader's stand-in,
# which writes what it hears into $x_session_dir/events, a line an event,
# and "listening" there first, once it listens; it runs until stop_listener
# ends its input, or the session ends. Fails when it has not said so within
# a minute by the clock.
start_listener() {
    mkfifo "$x_session_dir/listener-input"
    "$@" <"$x_session_dir/listener-input" >"$x_session_dir/events" &
    x_session_pids+=($!)
    exec {x_session_listener_input}>"$x_session_dir/listener-input"
    wait_for 60 grep -qx listening "$x_session_dir/events"
}

stop_listener() { exec {x_session_listener_input}>&-; }

# Wine hands no QT_ variable of its environment on to a Windows program:
# Qt's logging rules, by which the program says when it has placed its
# windows, go where Windows keeps the user's environment, for the programs
# of the next Wine session.
wine_program_logging() {
    wine reg add 'HKCU\Environment' /v QT_LOGGING_RULES /t REG_SZ /d "$x_session_program_logging" /f >/dev/null
}

# wait_for_checks SECONDS COMMAND...: runs COMMAND, which makes checks
# (checks.sh), quietly and uncounted, every tenth of a second until all of
# them pass, and fails when they have not within SECONDS by the clock. For a
# state that takes a while to come about: the caller then makes the checks
# for the tally, and a failure shows the last state seen.
wait_for_checks() {
    local deadline
    deadline=$(deadline_in "$1")
    shift
    until (passes=0 failures=0; "$@" >/dev/null 2>&1; [ "$failures" -eq 0 ]); do
        sleep 0.1
        before "$deadline" || return 1
    done
}

# The program's messages, one a line, from its stderr. Under Wine, Qt hands
# them to the debugger, and Wine writes them to stderr on its seh channel,
# from where they are read back as Qt wrote them.
program_messages() {
    sed 's/^[0-9a-f]*:warn:seh:OutputDebugStringA "\(.*\)\\n"$/\1/' "$x_session_dir/program.err"
}

# no_longer_follows SECONDS NAME: succeeds once the program has said, within
# SECONDS by the clock, that its window NAME (Form1, CommaWarning) no longer
# follows its frame: the last thing it does to place the window, said on X11
# once start-up is over, five seconds after the map, and the X server has
# taken every request by which the program placed the window, and
# on Windows once it has asked for the frame again as the window is shown.
no_longer_follows() {
    wait_for "$1" program_said "$2 no longer follows its frame"
}

# program_said MESSAGE: succeeds when the program has said MESSAGE, of its
# own messages on placing its windows.
program_said() {
    program_messages | grep -qxF "gnomone.desktop: $1"
}

# wait_until_placed SECONDS NAME WINDOW CHECK...: checks that the program
# says, within SECONDS by the clock, that its window NAME, the X11 window
# WINDOW, no longer follows its frame (no_longer_follows); where the X
# server's requests are recorded (start_request_log), checks that, within
# SECONDS more, the window came to be where and of the size that the
# program last asked (carried_out): a check that passed before the window
# manager carried that out would judge the state before it. Then waits, at
# most SECONDS more, until the checks that the command CHECK... makes pass
# (wait_for_checks), as a desktop that tells where its windows are (GNOME
# Shell) catches up. The caller then makes the checks for the tally.
wait_until_placed() {
    local seconds=$1 name=$2 window=$3 settled=yes carried=yes asked
    shift 3
    no_longer_follows "$seconds" "$name" || settled=no
    check "$name no longer follows its frame, within $seconds seconds" yes "$settled"
    if [ -f "$x_session_dir/requests.log" ]; then
        # The program's requests have reached the X server by the time it
        # says so, but may not have reached the log.
        request_log_caught_up || carried=no
        wait_for "$seconds" carried_out "$window" || carried=no
        asked=$(last_asked "$window")
        check "$name where the program last asked, within $seconds seconds (${asked:-no request recorded})" yes "$carried"
    fi
    wait_for_checks "$seconds" "$@" || echo "$*: not so within $seconds seconds"
}

# frame_known_at_map SECONDS: waits, at most SECONDS, for the program to say
# whether it knew its frame when it placed its window for its first map, and prints yes
# or no; fails when it has not said so.
frame_known_at_map() {
    local known='gnomone.desktop: Form1 placed for its first map with its frame known'
    local unknown='gnomone.desktop: Form1 placed for its first map before its frame was known'
    wait_for "$1" grep -qxF -e "$known" -e "$unknown" "$x_session_dir/program.err" || return 1
    grep -qxF "$known" "$x_session_dir/program.err" && echo yes || echo no
}

# Prints how often the program has said that it put its window right for a
# frame told after the map.
put_right_after_map() {
    grep -cxF 'gnomone.desktop: Form1 put right for the frame told after its map' "$x_session_dir/program.err" || true
}

# Closes the window as a person would, with Alt+F4 through the window
# manager, and sets program_status to the program's exit status, or to
# "running" when it did not end within a minute by the clock.
close_program() {
    xdotool key alt+F4
    program_status=running
    if wait_for 60 program_ended; then
        program_status=0
        wait "$program_pid" || program_status=$?
    fi
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# check_closes_cleanly [LABEL]: closes the window (close_program) and checks
# that the program ended with status 0.
check_closes_cleanly() {
    close_program
    check "${1:+$1: }closing the window ends the program cleanly" 0 "$program_status"
}

# clipboard_from FILE: puts what FILE holds on the clipboard; xclip serves
# it from the background until another program takes the clipboard. Returns
# once the clipboard reads back what FILE holds: xclip 0.13 exits before the
# X server has made it the owner, and until then the last owner answers.
# Fails, saying why, when xclip cannot, or not within ten seconds.
clipboard_from() {
    # Served from the background, it must not hold the caller's output open.
    xclip -selection clipboard -i "$1" >/dev/null 2>"$x_session_dir/clipboard-in.err" ||
        { cat "$x_session_dir/clipboard-in.err" >&2; return 1; }
    wait_for 10 clipboard_reads "$1" ||
        { echo "the clipboard did not come to hold $1 within 10 seconds" >&2; clipboard_error; return 1; }
}

# clipboard_reads FILE: succeeds when the clipboard holds what FILE holds.
clipboard_reads() { clipboard_text | cmp -s - "$1"; }

# Prints what the clipboard holds, asking its owner for at most ten seconds.
# Fails when it cannot be read, and keeps xclip's reason, which
# clipboard_error prints.
clipboard_text() {
    timeout 10 xclip -selection clipboard -o 2>"$x_session_dir/clipboard-out.err"
}

clipboard_error() { cat "$x_session_dir/clipboard-out.err" >&2; }

# clipboard_holds_text FILE: succeeds when the clipboard holds text, which it
# writes to FILE.
clipboard_holds_text() { clipboard_text >"$1" && [ -s "$1" ]; }

# copy_keys FILE KEYS [WAIT...]: empties the clipboard, so that a copy shows
# by filling it, presses KEYS, xdotool's names of keys in one word, that
# have the program copy into it, runs WAIT, a command that returns once the
# copy has come (clipboard_filled 10 when not given), and writes what the
# clipboard then holds to FILE. Fails, saying why, when WAIT fails or the
# clipboard cannot be read.
copy_keys() {
    local file=$1 keys waited=0
    read -ra keys <<<"$2"
    shift 2
    [ "$#" -gt 0 ] || set -- clipboard_filled 10
    : >"$file"
    clipboard_from /dev/null || return 1
    xdotool key "${keys[@]}"
    "$@" || waited=$?
    clipboard_text >"$file" || { clipboard_error; return 1; }
    return "$waited"
}

# clipboard_filled SECONDS: waits, at most SECONDS by the clock, for a copy
# to fill the emptied clipboard; fails, saying why, when nothing came.
clipboard_filled() {
    wait_for "$1" clipboard_holds_text "$x_session_dir/clipboard-filled" ||
        { echo "nothing came to the clipboard within $1 seconds" >&2; clipboard_error; return 1; }
}

# focused_text [WANTED]: copies the text of the box that has the focus until
# the copy matches WANTED, an extended regular expression for the whole text
# (any text when not given), and prints the last text copied, at most its
# first 200 bytes, or nothing when the program copied nothing within a
# minute by the clock (copy_asked_again). An empty box copies nothing, so
# this cannot tell that it is empty.
focused_text() {
    local copy=$x_session_dir/copy
    copy_keys "$copy" "--clearmodifiers ctrl+a ctrl+c" copy_asked_again "${1:-.+}" || true
    head -c 200 "$copy"
}

# copy_asked_again WANTED: waits, at most a minute by the clock, until the
# clipboard holds text that WANTED matches whole, and asks the box that has
# the focus for its text again, at growing intervals, since the copy may
# reach the box before what it should read (Alt+C shows the button pressed
# for a moment before it clicks it); a copy asked again may still be on its
# way when this returns, which keys_handled waits for.
copy_asked_again() {
    local seen=$x_session_dir/copy-seen pause=2 tries deadline
    deadline=$(deadline_in 60)
    while :; do
        for ((tries = pause; tries > 0; tries--)); do
            sleep 0.1
            before "$deadline" || return 1
            # Until the program answers, the clipboard may not be read.
            clipboard_holds_text "$seen" && grep -qxE -- "$1" "$seen" && return 0
        done
        xdotool key --clearmodifiers ctrl+a ctrl+c
        pause=$((pause < 40 ? pause * 2 : 40))
    done
}

# Prints TEXT as an extended regular expression that matches it alone.
literal() {
    printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|]/\\&/g'
}

# check_focused_text LABEL EXPECTED: checks that the box that has the focus
# comes to show EXPECTED.
check_focused_text() {
    check "$1" "$2" "$(focused_text "$(literal "$2")")"
}

# enter_lengths HEIGHT SHADOW: from the focus in the height's box, replaces
# both lengths by typing them, and leaves the focus in the shadow's box.
enter_lengths() {
    xdotool key ctrl+a BackSpace
    xdotool type --delay 30 "$1"
    xdotool key Tab ctrl+a BackSpace
    xdotool type --delay 30 "$2"
}

# check_reckoned LABEL HEIGHT SHADOW EXPECTED: from the focus in the height's
# box, types both lengths, presses Alt+C and checks that the result box, where
# the focus is left, comes to show EXPECTED.
check_reckoned() {
    enter_lengths "$2" "$3"
    # The mnemonic leaves the focus in the shadow's box.
    xdotool key alt+c Tab Tab
    check_focused_text "$1" "$4"
}

# How long, by the clock, the comma warning is given to come, take the focus
# or go: a bound for a failure only, wide enough for the first warning of a
# program run under valgrind on a loaded machine.
comma_warning_seconds=60

# comma_warning [SECONDS]: prints the comma warning's window once it is on
# show, found by its title within SECONDS (comma_warning_seconds when not
# given).
comma_warning() {
    find_window "${1:-$comma_warning_seconds}" --onlyvisible --name '^Separazione decimale$'
}

# comma_warning_focused [SECONDS]: waits, at most SECONDS
# (comma_warning_seconds when not given), for the comma warning to show and take the focus, wherever the
# window manager is in giving it, so that keys go to it; prints its window.
comma_warning_focused() {
    local warning
    warning=$(comma_warning "${1:-$comma_warning_seconds}") || return 1
    wait_for "$comma_warning_seconds" sh -c "[ \"\$(xdotool getwindowfocus)\" = $warning ]" || return 1
    echo "$warning"
}

# answer_comma_warning [SECONDS]: presses OK on the comma warning once it has
# the focus (comma_warning_focused), and succeeds once it has gone and the
# program's window has the focus again.
answer_comma_warning() {
    local warning
    warning=$(comma_warning_focused "${1:-$comma_warning_seconds}") || return 1
    xdotool key Return
    wait_for "$comma_warning_seconds" sh -c "! xwininfo -id $warning | grep -q IsViewable" &&
        wait_for "$comma_warning_seconds" sh -c "[ \"\$(xdotool getwindowfocus)\" = $program_window ]"
}

# keys_handled [SECONDS]: types a comma into the box that has the focus, one
# of the two lengths' boxes, and answers the warning that it brings: the
# warning shows only once the program has handled every key sent before,
# and the pastes that they asked for. Fails when none came within SECONDS
# (comma_warning_seconds when not given).
keys_handled() {
    xdotool type ,
    answer_comma_warning "${1:-$comma_warning_seconds}"
}

# check_comma_refused LABEL [COMMAND...]: from the focus in the result box,
# types 12 and a comma into the height's box, checks that the comma warning
# comes up and takes the focus, runs COMMAND while it is on show, answers it,
# and checks that the box still holds 12. LABEL may be empty.
check_comma_refused() {
    local label=$1
    shift
    xdotool key Tab ctrl+a BackSpace
    xdotool type --delay 30 12
    xdotool type ,
    if comma_warning_focused >/dev/null; then
        [ "$#" -eq 0 ] || "$@"
        answer_comma_warning || check "${label:+$label: }comma warning answered" yes no
    else
        check "${label:+$label: }comma warning appears" yes no
    fi
    check_focused_text "${label:+$label: }comma not inserted" 12
}

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by the end-to-end tests that check where the window opens: reads
# the window's frame and client area off the X server, and its map history
# off a log of the root window's events.

# Prints "x y width height" of a window, from xwininfo.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# The child of the root window that holds the given window: its frame.
top_level_of() {
    local window=$1 parent_line
    for _ in 1 2 3 4 5 6 7 8; do
        parent_line=$(xwininfo -tree -id "$window" | grep 'Parent window id:')
        case "$parent_line" in
            *"(the root window)"*) break ;;
        esac
        window=$(echo "$parent_line" | awk '{print $4}')
    done
    echo "$window"
}

# Starts logging the root window's events to $x_session_dir/xev.log, and
# returns once the log is known to be running.
start_root_event_log() {
    stdbuf -oL xev -root -event substructure -event property >"$x_session_dir/xev.log" 2>&1 &
    x_session_pids+=($!)
    wait_for 10 sh -c "xprop -root -f GNOMONE_LOG_MARK 8s -set GNOMONE_LOG_MARK 1 &&
                       grep -q GNOMONE_LOG_MARK '$x_session_dir/xev.log'" ||
        { echo "the root event log did not start" >&2; exit 1; }
}

# From the root's event log: how often the frame ($1) was mapped, how often
# it moved after it was mapped, of its real size and placed by the manager,
# and where it was when mapped. KWin maps its frame at 1x1 where it was
# created, and sizes and places it after, at times in two steps.
map_history() {
    awk -v window="$1" '
        /^[A-Za-z]+ event,/ { event = $1; next }
        (event == "CreateNotify" || event == "ConfigureNotify") && index($0, "window " window ",") {
            match($0, /\(-?[0-9]+,-?[0-9]+\)/)
            place = substr($0, RSTART, RLENGTH)
            if (event == "CreateNotify") created = place
            if (mapped && sized && placed && place != last) moves++
            if (place != created) placed = 1
            last = place
            sized = !index($0, "width 1, height 1,")
            event = ""
        }
        event == "MapNotify" && index($0, "window " window ",") { maps++; mapped = 1; mapped_at = last; event = "" }
        END { print maps + 0, moves + 0, mapped_at }' "$x_session_dir/xev.log"
}

# Succeeds when the window manager lists _NET_REQUEST_FRAME_EXTENTS among the
# hints that it supports, on the root window.
manager_answers_frame_requests() { xprop -root _NET_SUPPORTED | grep -q '\b_NET_REQUEST_FRAME_EXTENTS\b'; }

# start_request_log X_REQUESTS [PROCESS_GROUP]: records with X_REQUESTS
# (x_requests.cpp), by the X server's clock, the requests by which every
# client from here on brings its windows on screen; and lets the process
# group go on, if given, at the first request for a frame.
start_request_log() {
    "$@" >"$x_session_dir/requests.log" 2>&1 &
    x_session_pids+=($!)
    wait_for 10 grep -qx recording "$x_session_dir/requests.log" ||
        { echo "the request log did not start" >&2; exit 1; }
}

# first_map CLIENT: from the request log, of the first map of the window
# CLIENT, the program's own (a manager maps a window only when its program
# asks), prints four fields: whether it was mapped; whether the window
# manager had written the window's frame before that map; and the
# milliseconds by the X server's clock from the program's request for its
# frame to the map, and to that write. A time with no request before it, or
# no write, is "-"; a write before the request counts as at once.
first_map() {
    awk -v window="$1" '
        function since(from, to,   after) {
            if (from == "" || to == "") return "-"
            after = to - from
            return after < 0 ? after + 4294967296 : after # the server time wraps
        }
        $3 != window { next }
        $2 == "request-frame" && asked == "" { asked = $1 }
        $2 == "frame" && told == "" { told = asked == "" ? "early" : $1 }
        $2 == "map" {
            mapped = 1
            print "yes", (told == "" ? "no" : "yes"), since(asked, $1), (told == "early" ? 0 : since(asked, told))
            exit
        }
        END { if (!mapped) print "no no - -" }' "$x_session_dir/requests.log"
}

# Returns once the request log holds every request that the X server took
# before this call: the recorder prints them in the server's order, behind
# it, and a write of the log's mark, made here, comes after them all.
request_log_caught_up() {
    local marks
    marks=$(grep -c '^[0-9]* mark ' "$x_session_dir/requests.log" || true)
    xprop -root -f GNOMONE_REQUESTS_MARK 8s -set GNOMONE_REQUESTS_MARK 1
    wait_for 10 sh -c "[ \$(grep -c '^[0-9]* mark ' '$x_session_dir/requests.log') -gt $marks ]" ||
        { echo "the request log did not catch up within 10 seconds" >&2; return 1; }
}

# last_asked WINDOW: from the request log, prints the fields of the last
# request of the window's own program to move or size it, FIELD=VALUE
# apart, or nothing when it made none.
last_asked() {
    awk -v window="$(printf '0x%x' "$1")" '$2 == "configure" && $3 == window && $4 == "own" {
        last = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ ?/, "", last) } END { print last }' "$x_session_dir/requests.log"
}

# carried_out WINDOW: succeeds when the X server has the window, a client
# window of the program's, where and of the size that the program last
# asked (last_asked), which the log must hold by then
# (request_log_caught_up): its client area at that place on the screen, by
# which the program places it, and of that size. The program places every
# window before its map, so a window with no such request in the log, or
# none named, fails: there is nothing to compare.
carried_out() {
    local x y width height field asked
    asked=$(last_asked "$1")
    [ -n "$asked" ] || return 1
    read -r x y width height <<<"$(geometry_of "$(printf '0x%x' "$1")")"
    for field in $asked; do
        case "$field" in
            x=*) [ "${field#x=}" = "$x" ] ;;
            y=*) [ "${field#y=}" = "$y" ] ;;
            width=*) [ "${field#width=}" = "$width" ] ;;
            height=*) [ "${field#height=}" = "$height" ] ;;
        esac || return 1
    done
}

# The frame's ($1) events from the root's event log, one a line: to read
# when a check of its history fails.
frame_events() {
    awk -v window="$1" '
        /^[A-Za-z]+ event,/ { event = $1; next }
        event != "" && index($0, "window " window ",") { sub(/^ +/, ""); print event ": " $0; event = "" }
    ' "$x_session_dir/xev.log"
}

# within DIFFERENCE LIMIT: prints yes when |DIFFERENCE| <= LIMIT, else no.
within() { awk -v d="$1" -v e="$2" 'BEGIN {exit !(d <= e && d >= -e)}' && echo yes || echo no; }

# check_centred LABEL "X Y W H" "AROUND_X AROUND_Y AROUND_W AROUND_H" PIXELS:
# checks that the rectangle is centred on the one around it, across and up
# and down, within PIXELS either way.
check_centred() {
    local x y w h ax ay aw ah
    read -r x y w h <<<"$2"
    read -r ax ay aw ah <<<"$3"
    # Twice the distance from the middle, so that 1 px off either way is 2.
    check "$1 across" yes "$(within $((2 * (x - ax) + w - aw)) $((2 * $4)))"
    check "$1 up and down" yes "$(within $((2 * (y - ay) + h - ah)) $((2 * $4)))"
}

# check_title_bar LABEL FRAME_HEIGHT CLIENT_HEIGHT: checks that the frame is
# higher than the client area, as a title bar makes it.
check_title_bar() {
    check "$1: the frame has a title bar" yes "$([ "$2" -gt "$3" ] && echo yes || echo no)"
}

# Prints the _NET_FRAME_EXTENTS of a window (left right top bottom), zeros
# when it has none.
frame_extents_of() {
    xprop -id "$1" _NET_FRAME_EXTENTS |
        awk -F' = ' 'NF == 2 {gsub(",", ""); print $2; found = 1} END {if (!found) print "0 0 0 0"}'
}

# Prints "x y width height" of a window's outer frame: the client area and
# the extents around it. A frame window may hold invisible borders besides
# (mutter's does).
outer_frame_of() {
    local client cx cy cw ch left right top bottom
    client=$(printf '0x%x' "$1")
    read -r cx cy cw ch <<<"$(geometry_of "$client")"
    read -r left right top bottom <<<"$(frame_extents_of "$client")"
    echo $((cx - left)) $((cy - top)) $((cw + left + right)) $((ch + top + bottom))
}

# check_window_placed LABEL MONITOR: MONITOR is WIDTHxHEIGHT+X+Y. Checks
# that the program's window, frame included, is centred on that monitor, and
# that its outer size is the design's client area plus the frame, scaled.
# The monitor has pixel_ratio (1 unless set) pixels to the program's logical
# pixel.
check_window_placed() {
    local label=$1 monitor=$2
    local mw mh mx my
    IFS='x+' read -r mw mh mx my <<<"$monitor"
    local client cw ch left right top bottom fx fy fw fh
    client=$(printf '0x%x' "$program_window")
    read -r _ _ cw ch <<<"$(geometry_of "$client")"
    read -r left right top bottom <<<"$(frame_extents_of "$client")"
    read -r fx fy fw fh <<<"$(outer_frame_of "$program_window")"
    echo "$label: outer $fw x $fh at $fx,$fy; client $cw x $ch; extents $left $right $top $bottom"

    check_outer_frame "$label" "$mx $my $mw $mh" "$fx $fy $fw $fh" $((left + right)) $((top + bottom)) \
        "${pixel_ratio:-1}"
}

# The client area as designed, for a screen 768 pixels high; the program
# scales it by its monitor's height over that.
design_width=312
design_height=216
design_screen_height=768

# check_scaled LABEL ACTUAL DESIGN EXTRA MONITOR_HEIGHT [RATIO]: checks that
# ACTUAL is DESIGN plus EXTRA, times the monitor's height over the design's,
# within 1.5 px. Where the monitor has RATIO pixels to the logical pixel (its
# DPI over 96), ACTUAL, EXTRA and MONITOR_HEIGHT are in its pixels and
# DESIGN in logical ones: the rule holds in twips, or logical pixels, so
# EXTRA counts over RATIO.
check_scaled() {
    local expected
    expected=$(awk -v d="$3" -v e="$4" -v h="$5" -v r="${6:-1}" -v s="$design_screen_height" \
        'BEGIN {printf "%.2f", (d + e / r) * h / s}')
    check "$1 ($expected)" yes "$(within "$(awk -v a="$2" -v b="$expected" 'BEGIN {print a - b}')" 1.5)"
}

# check_outer_frame LABEL "MX MY MW MH" "X Y W H" FRAME_WIDTH FRAME_HEIGHT [RATIO]:
# checks that a window's outer frame, at X Y of size W H, is centred on the
# monitor within 1 px, and that its size is the design's client area plus
# the frame, scaled, within 1.5 px; RATIO as for check_scaled.
check_outer_frame() {
    local label=$1 mx my mw mh fx fy fw fh
    read -r mx my mw mh <<<"$2"
    read -r fx fy fw fh <<<"$3"
    check_centred "$label: centred" "$fx $fy $fw $fh" "$mx $my $mw $mh" 1
    check_scaled "$label: outer width scaled" "$fw" "$design_width" "$4" "$mh" "${6:-1}"
    check_scaled "$label: outer height scaled" "$fh" "$design_height" "$5" "$mh" "${6:-1}"
}

# check_warning_centred LABEL SCREENSHOT: types a comma into the program and
# checks that the warning it brings up, frame included, is centred on the
# program's window within 2 px, takes a screenshot, then answers it.
check_warning_centred() {
    local label=$1 screenshot=$2 warning
    xdotool type ,
    if ! warning=$(comma_warning); then
        check "$label: comma warning appears" yes no
        return
    fi
    wait_until_placed 30 CommaWarning "$warning" check_warning_placed "$label" "$warning"
    check_warning_placed "$label" "$warning"
    import -window root "$screenshot"
    answer_comma_warning || check "$label: comma warning answered" yes no
}

# check_warning_placed LABEL WARNING
check_warning_placed() {
    local px py pw ph wx wy ww wh
    read -r px py pw ph <<<"$(outer_frame_of "$program_window")"
    read -r wx wy ww wh <<<"$(outer_frame_of "$2")"
    echo "$1: warning outer $ww x $wh at $wx,$wy; window outer $pw x $ph at $px,$py"
    check_centred "$1: warning centred" "$wx $wy $ww $wh" "$px $py $pw $ph" 2
}

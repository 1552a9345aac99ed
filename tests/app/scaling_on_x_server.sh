#!/usr/bin/env bash
# Starts the real program on X servers of several sizes, with openbox and
# without a window manager, and checks that the window, frame included, is
# centred on the screen, that its client area has the scaled design size, and
# that it was mapped once, already at its place.
# Usage: scaling_on_x_server.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
program=$1
screenshots=$2
here=$(dirname "$0")
source "$here/checks.sh"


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

# From an xev log of the root's substructure ($2): how often the window was
# mapped, how often it moved after that, and where it was when mapped.
map_history() {
    awk -v window="$1" '
        /^[A-Za-z]+ event,/ { event = $1; next }
        (event == "CreateNotify" || event == "ConfigureNotify") && index($0, "window " window ",") {
            match($0, /\(-?[0-9]+,-?[0-9]+\)/)
            place = substr($0, RSTART, RLENGTH)
            if (mapped && place != mapped_at) moves++
            event = ""
        }
        event == "MapNotify" && index($0, "window " window ",") { maps++; mapped = 1; mapped_at = place; event = "" }
        END { print maps + 0, moves + 0, mapped_at }' "$2"
}

run_on() {
    local size=$1 manager=${2:-}
    local label="$size ${manager:-without a window manager}"
    (
        source "$here/x_session.sh"
        start_x_session "$size" "$manager"
        stdbuf -oL xev -root -event substructure >"$x_session_dir/xev.log" 2>&1 &
        x_session_pids+=($!)
        sleep 0.5
        start_program "$program"
        sleep 1
        mkdir -p "$screenshots"
        import -window root "$screenshots/window-$size${manager:+-$manager}.png"

        client=$(printf '0x%x' "$program_window")
        frame=$(top_level_of "$client")
        read -r fx fy fw fh <<<"$(geometry_of "$frame")"
        read -r _ _ cw ch <<<"$(geometry_of "$client")"
        read -r left right top bottom <<<"$(xprop -id "$client" _NET_FRAME_EXTENTS |
            awk -F' = ' 'NF == 2 {gsub(",", ""); print $2; found = 1} END {if (!found) print "0 0 0 0"}')"
        screen_w=${size%x*}
        screen_h=${size#*x}

        echo "$label: frame $fw x $fh at $fx,$fy; client $cw x $ch; extents $left $right $top $bottom"
        awk -v s="$screen_w" -v p="$fx" -v l="$fw" 'BEGIN {d = 2 * p + l - s; exit !(d <= 2 && d >= -2)}' &&
            echo "centred across" || echo "NOT centred across"
        awk -v s="$screen_h" -v p="$fy" -v l="$fh" 'BEGIN {d = 2 * p + l - s; exit !(d <= 2 && d >= -2)}' &&
            echo "centred up and down" || echo "NOT centred up and down"
        # The outer size is the design's, frame included, times the screen's
        # height over 768 pixels; the client area is what the frame leaves.
        awk -v h="$screen_h" -v cw="$cw" -v ch="$ch" -v fx="$((left + right))" -v fy="$((top + bottom))" 'BEGIN {
            f = h / 768; ew = int((312 + fx) * f + 0.5) - fx; eh = int((216 + fy) * f + 0.5) - fy
            ok = (cw - ew <= 1 && ew - cw <= 1 && ch - eh <= 1 && eh - ch <= 1)
            print (ok ? "client size scaled" : "client size NOT scaled: expected " ew " x " eh) }'
        echo "map history: $(map_history "$frame" "$x_session_dir/xev.log")"
        echo "final place: ($fx,$fy)"
    ) >"$screenshots/scaling-$size${manager:+-$manager}.log" 2>&1 || true

    local log="$screenshots/scaling-$size${manager:+-$manager}.log"
    head -n 1 "$log"
    check "$label: centred across" "centred across" "$(grep -m1 'centred across' "$log" || true)"
    check "$label: centred up and down" "centred up and down" "$(grep -m1 'centred up and down' "$log" || true)"
    check "$label: client size" "client size scaled" "$(grep -m1 'client size' "$log" || true)"
    local history final
    history=$(sed -n 's/^map history: //p' "$log")
    final=$(sed -n 's/^final place: //p' "$log")
    check "$label: mapped once, never moved, at its final place" "1 0 $final" "$history"
}

run_on 800x600 openbox
run_on 1024x768 openbox
run_on 1280x960 openbox
run_on 1920x1080 openbox
run_on 1024x768

report

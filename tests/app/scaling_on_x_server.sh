#!/usr/bin/env bash
# Starts the real program on X servers of the given sizes under one window
# manager, or none, and checks that the window, frame included, is centred on
# the screen and scaled by its height, and how often it was mapped and moved.
# A size may carry an Xft.dpi, as in 3840x2160@192, which X11 programs and
# the managers that scale their frames take for the desktop's scale.
# Usage: scaling_on_x_server.sh PROGRAM SCREENSHOT_DIR MANAGER|none SIZE[@DPI]...
set -euo pipefail
program=$1
screenshots=$2
manager=$3
shift 3
here=$(dirname "$0")
source "$here/checks.sh"

case "$manager" in
    openbox | xfwm4 | metacity | mutter | kwin_x11 | icewm | fluxbox | none) ;;
    *) echo "unknown window manager $manager" >&2; exit 1 ;;
esac
# Where the comma warning opens is checked under the managers of the three
# desktops that draw their frames most differently.
case "$manager" in
    openbox | xfwm4 | kwin_x11) check_warning=yes ;;
    *) check_warning=no ;;
esac

# check_moves LABEL: checks how often the program's frame was mapped, and
# moved after its map, by what the program said of its frame (frame_known,
# and how often it put its window right after the map). Where it knew the
# frame and kept it, the window is mapped once at its place. Where it did
# not, which is the rule under KWin and Fluxbox and happens under any
# manager that answers after the program's deadline, or where the manager
# drew another frame than it told, the window is put right, and moves once
# for each time it was put right, or not at all where that came before the
# manager mapped the frame (metacity, when late, at 1920x1080), which the
# frame then shows by being mapped at its final place. The root's event log
# shows besides that the program asked for its frame before the map, under
# every manager that says it answers such a request but Fluxbox, which
# answers only after the map. Only mutter draws
# another frame than it told; it also maps its own frame and then moves it,
# for every program, so under mutter the checks are that the frame was
# asked for before the map and mapped once, and where the window ends is
# checked by check_window_placed.
check_moves() {
    local client maps moves mapped_at frame place put_right due=0
    client=$(printf '0x%x' "$program_window")
    frame=$(top_level_of "$client")
    place="($(geometry_of "$frame" | awk '{print $1 "," $2}'))"
    read -r maps moves mapped_at <<<"$(map_history "$frame")"
    put_right=$(put_right_after_map)
    check "$1: mapped once" 1 "$maps"
    if [ "$manager" != fluxbox ] && manager_answers_frame_requests; then
        check "$1: the frame asked for before the map" yes "$(frame_asked_before_map "$client" "$frame")"
    fi
    [ "$manager" != mutter ] || return 0
    [ "$frame_known" = no ] || check "$1: the frame known at the map is the one drawn" 0 "$put_right"
    [ "$put_right" = 0 ] || [ "$mapped_at" = "$place" ] || due=$put_right
    check "$1: frame known at the map: $frame_known; put right $put_right times after it; moved $due times after it" \
        "$due" "$moves"
    [ "$due" != 0 ] || check "$1: mapped at its final place" "$place" "$mapped_at"
    [ "$moves" = "$due" ] || frame_events "$frame"
}

run_on() {
    local size=${1%@*} dpi=96 label="$1 $manager" name="$1-$manager"
    [ "$size" = "$1" ] || dpi=${1#*@}
    local log="$screenshots/scaling-$name.log"
    mkdir -p "$screenshots"
    (
        source "$here/x_session.sh"
        source "$here/window_geometry.sh"
        start_x_session "$size"
        echo "Xft.dpi: $dpi" | xrdb -merge
        pixel_ratio=$(awk -v dpi="$dpi" 'BEGIN {print dpi / 96}')
        [ "$manager" = none ] || start_window_manager "$manager"
        start_root_event_log
        start_program "$program"
        frame_known=$(frame_known_at_map 30) ||
            check "$label: the program says whether it knew its frame at the map" yes no
        at_rest() {
            check_window_placed "$label" "$size+0+0"
            check_moves "$label"
        }
        wait_until_at_rest 30 root_log_size at_rest
        import -window root "$screenshots/window-$name.png"
        at_rest
        if [ "$check_warning" = yes ]; then
            check_warning_centred "$label" "$screenshots/comma-warning-$name.png"
        fi
    ) >"$log" 2>&1 || true
    tally_from "$log"
}

for size in "$@"; do
    run_on "$size"
done

report

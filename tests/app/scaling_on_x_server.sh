#!/usr/bin/env bash
# Starts the real program on X servers of the given sizes under one window
# manager, or none, and checks that the window, frame included, is centred on
# the screen and scaled by its height, and how often it was mapped and moved.
# Usage: scaling_on_x_server.sh PROGRAM SCREENSHOT_DIR MANAGER|none SIZE...
set -euo pipefail
program=$1
screenshots=$2
manager=$3
shift 3
here=$(dirname "$0")
source "$here/checks.sh"

# How many times, at most, the frame may move after its map. A manager that
# answers the request for the frame before the map lets the window be mapped
# once at its place; one that tells the frame only once it manages the
# window has it put right once after the map (or not at all, when the
# correction comes before the manager places the window). Mutter maps its
# own frame and then moves it, for every program.
case "$manager" in
    openbox | xfwm4 | metacity | icewm | none) most_moves=0 ;;
    kwin_x11 | fluxbox) most_moves=1 ;;
    mutter) most_moves=any ;;
    *) echo "unknown window manager $manager" >&2; exit 1 ;;
esac
# Where the comma warning opens is checked under the managers of the three
# desktops that draw their frames most differently.
case "$manager" in
    openbox | xfwm4 | kwin_x11) check_warning=yes ;;
    *) check_warning=no ;;
esac

run_on() {
    local size=$1 name="$1-$manager"
    local log="$screenshots/scaling-$name.log"
    mkdir -p "$screenshots"
    (
        source "$here/x_session.sh"
        source "$here/window_geometry.sh"
        start_x_session "$size" "${manager#none}"
        start_root_event_log
        start_program "$program"
        wait_until_still 30 || echo "the window did not come to rest"
        import -window root "$screenshots/window-$name.png"
        check_window_placed "$size $manager" "$size+0+0"
        read -r maps moves mapped_at <<<"$(map_history "$frame_window")"
        check "$size $manager: mapped once" 1 "$maps"
        if [ "$most_moves" != any ]; then
            check "$size $manager: moved at most $most_moves times after the map" yes \
                "$([ "$moves" -le "$most_moves" ] && echo yes || echo "no, $moves times")"
            [ "$moves" -le "$most_moves" ] || frame_events "$frame_window"
            [ "$most_moves" != 0 ] ||
                check "$size $manager: mapped at its final place" "$final_place" "$mapped_at"
        fi
        if [ "$check_warning" = yes ]; then
            check_warning_centred "$size $manager" "$screenshots/comma-warning-$name.png"
        fi
    ) >"$log" 2>&1 || true
    tally_from "$log"
}

for size in "$@"; do
    run_on "$size"
done

report

#!/usr/bin/env bash
# Installs the program and starts it as a user would in a headless KDE
# Plasma 5.27 Wayland session (KWin), and checks that it stays on Wayland
# under KWin's own frame, with its client area scaled, centred by KWin's
# placement, and matched to its desktop entry.
# Usage: kde_on_wayland.sh BUILD_DIR SCREENSHOT_DIR WIDTHxHEIGHT APP_ID
set -euo pipefail
build=$1
screenshots=$2
size=$3
id=$4
source "$(dirname "$0")/wayland_session.sh"

width=${size%x*}
height=${size#*x}
label="KDE $size"
mkdir -p "$screenshots"
install_gnomone "$build"
start_kwin "$size"

check_window() {
    local window kind desktop_entry no_border fx fy fw fh cw ch
    window=$(kwin_windows)
    echo "$label: window: $window"
    read -r kind desktop_entry no_border fx fy fw fh cw ch <<<"$window"
    check "$label: stays on Wayland" wayland "$kind"
    check "$label: KWin draws the frame" 0 "$no_border"
    check "$label: the frame has a title bar" yes "$([ "$fh" -gt "$ch" ] && echo yes || echo no)"
    scaled_within "$label: client width scaled" "$cw" 312 0 "$height"
    scaled_within "$label: client height scaled" "$ch" 216 0 "$height"
    # Twice the distance from the middle, so that 1 px off either way is 2.
    check "$label: KWin centres it across" yes "$(within $((2 * fx + fw - width)) 2)"
    check "$label: KWin centres it up and down" yes "$(within $((2 * fy + fh - height)) 2)"
    check "$label: matched to its desktop entry" "$id" "$desktop_entry"
}

show_program kwin_windows 1
wait_until_at_rest 30 kwin_windows check_window
check_window
kwin_screenshot "$screenshots/kde-$size.png" "$size"

report

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Installs the program and starts it as a user would in a headless KDE
# Plasma Wayland session (KWin 5.27 or 6), and checks that it stays on Wayland
# under KWin's own frame, with its client area scaled, centred by KWin's
# placement, and matched to its desktop entry. The monitor is WIDTHxHEIGHT
# logical pixels at the scale given, or 1.
# Usage: kde_on_wayland.sh BUILD_DIR SCREENSHOT_DIR WIDTHxHEIGHT[@SCALE] APP_ID
set -euo pipefail
id=$4
source "$(dirname "$0")/wayland_session.sh"
label="KDE $3"
start_wayland_session start_kwin "$1" "$2" "$3"

check_window() {
    local window kind desktop_entry no_border fx fy fw fh cw ch
    window=$(kwin_windows)
    echo "$label: window: $window"
    read -r kind desktop_entry no_border fx fy fw fh cw ch <<<"$window"
    check "$label: stays on Wayland" wayland "$kind"
    check "$label: KWin draws the frame" 0 "$no_border"
    check_title_bar "$label" "$fh" "$ch"
    check_scaled "$label: client width scaled" "$cw" "$design_width" 0 "$height"
    check_scaled "$label: client height scaled" "$ch" "$design_height" 0 "$height"
    check_centred "$label: KWin centres it" "$fx $fy $fw $fh" "0 0 $width $height" 1
    check "$label: matched to its desktop entry" "$id" "$desktop_entry"
}

show_program kwin_windows 1
# On Wayland the frame is told while Qt shows the window, and then no longer
# followed.
wait_for_checks 30 check_window || echo "check_window: not so within 30 seconds"
check_window
kwin_screenshot "$screenshots/kde-$3.png" "${width}x$height"

report

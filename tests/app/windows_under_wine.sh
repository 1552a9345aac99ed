#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts gnomone.exe under Wine on X servers of the given sizes with openbox,
# and checks it as on Linux: the window scaled and centred, frame included,
# 3 and 4 reckoned through the keyboard and read back through the clipboard,
# the comma warning with its title and text, and the icon in the title bar.
# A size may carry the DPI that Windows is set to, as 1920x1080@144 for the
# 150 % that Windows users pick in its display settings; 96 otherwise. The
# window must then be drawn at that DPI, not stretched, and keep its size
# in twips.
# Wine draws the frames itself here, as Windows does: a Windows program
# cannot learn the frame that an X11 window manager would draw instead.
# Wine's own settings come from WINEPREFIX, which scripts/windows prepares.
# Usage: windows_under_wine.sh GNOMONE_EXE WINDOW_RECTANGLES_EXE SCREENSHOT_DIR SIZE[@DPI]...
set -euo pipefail
program=$1
window_rectangles=$2
screenshots=$3
shift 3
here=$(dirname "$0")
icons=$here/../../data/icons
source "$here/checks.sh"

# What Qt puts on the clipboard when Ctrl+C is pressed in a message box.
expected_warning=$(printf '%s\n' --------------------------- 'Separazione decimale' --------------------------- \
    'Usare il punto al posto della virgola decimale!' --------------------------- 'OK   ' ---------------------------)

# check_icon LABEL "X Y" DPI: checks that the title bar of the window whose
# outer frame is at X Y shows the small icon near its left end, pixel for
# pixel where the icon is opaque, and that Wine hands the icons on to the
# desktop, in _NET_WM_ICON, each against its picture in data/icons. Windows
# asks for the small icon at 16 px times its DPI over 96 and the large at
# 32: at 144 DPI, 24 and 48 px, which are drawn for those sizes.
check_icon() {
    local label=$1 dpi=$3 x y dx dy found=no size small=$((16 * $3 / 96)) large=$((32 * $3 / 96)) drawn
    read -r x y <<<"$2"
    import -window root -crop "$((40 * dpi / 96))x$((30 * dpi / 96))+$x+$y" +repage "$x_session_dir/caption.png"
    drawn=$x_session_dir/opaque-icon.png
    convert "$icons/gnomone-$small.png" -channel A -threshold 99.9% +channel "$drawn"
    # Laying the icon over the title bar where it is drawn changes nothing.
    for dy in $(seq 0 $((12 * dpi / 96))); do
        for dx in $(seq 0 $((16 * dpi / 96))); do
            if [ "$(composite -geometry "+$dx+$dy" "$drawn" "$x_session_dir/caption.png" png:- |
                compare -metric AE - "$x_session_dir/caption.png" null: 2>&1)" = 0 ]; then
                found=yes
                break 2
            fi
        done
    done
    check "$label: ${small}-px icon in the title bar" yes "$found"
    for size in "$small" "$large"; do
        check "$label: ${size}-px icon handed to the desktop" "$(icon_pixels_of_png "$icons/gnomone-$size.png")" \
            "$(icon_pixels_of_window "$program_window" "$size")"
    done
}

# The pixels of a PNG as ARGB numbers, one a line.
icon_pixels_of_png() {
    convert "$1" -depth 8 txt:- | awk 'NR > 1 && match($0, /\([0-9]+,[0-9]+,[0-9]+,[0-9]+\)/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), c, ",")
        printf "%.0f\n", c[4] == 0 ? 0 : c[4] * 16777216 + c[1] * 65536 + c[2] * 256 + c[3] }'
}

# The pixels of one size of a window's _NET_WM_ICON, one a line; fully
# transparent pixels as 0, as the PNG has them.
icon_pixels_of_window() {
    xprop -id "$1" -notype 32c _NET_WM_ICON | tr -d ' ' | cut -d= -f2 | tr ',' '\n' | awk -v size="$2" '
        NF == 0 { next }
        want == 0 && count == 0 { width = $1; count = -1; next }
        count == -1 { height = $1; count = width * height; want = (width == size && height == size); next }
        count > 0 { if (want) printf "%.0f\n", $1 < 16777216 ? 0 : $1; count--; if (count == 0) { if (want) exit; want = 0 } }'
}

# check_warning_text LABEL SCREENSHOT: checks the comma warning's title and
# text, which Qt puts on the clipboard on Ctrl+C in a message box, once the
# program has placed the warning, and then takes a screenshot of it.
check_warning_text() {
    local placed=yes
    no_longer_follows 30 CommaWarning || placed=no
    check "$1: the warning no longer follows its frame" yes "$placed"
    copy_keys "$x_session_dir/warning-text" ctrl+c || true
    check "$1: the warning's title and text" "$expected_warning" "$(tr -d '\r' <"$x_session_dir/warning-text")"
    import -window root "$2"
}

# check_dpi_awareness_taken LABEL: checks that Qt did not complain of the
# DPI awareness that the manifest set before Qt asked for its own. Qt 6.4
# takes Windows' refusal (access denied) of a second setting for success, and
# says nothing. Wine 8 knows no per-monitor v2 awareness and refuses it as an
# invalid parameter, manifest or none: Qt says so, and stays aware of each
# monitor's DPI in the first version, the same on one monitor; Wine 10 takes
# it, and Qt says nothing. That refusal is the one complaint let through. No
# complaint means something only where Qt's messages are read at all: the
# program's own, which come the same way, must be there.
check_dpi_awareness_taken() {
    local refused='SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) failed: COM error 0x57 '
    check "$1: Qt's messages read" yes "$(program_said 'Form1 no longer follows its frame' && echo yes || echo no)"
    check "$1: Qt takes the DPI awareness as set" "" "$(program_messages | grep -i 'awareness' | grep -vF "$refused")"
}

# check_placed LABEL WIDTHxHEIGHT DPI: checks that the window that Wine shows
# on the X server is where Windows has the program's window, frame included,
# that Windows draws it at the DPI it is set to, that it is centred on the
# screen, and that its outer size is the design's client area plus the frame,
# in twips, times the screen's height in twips over the design's.
check_placed() {
    local label=$1 dpi=$3 sw sh wx wy ww wh cx cy cw ch window_dpi xx xy xw xh
    IFS=x read -r sw sh <<<"$2"
    { read -r wx wy ww wh && read -r cx cy cw ch && read -r window_dpi; } < <(wine "$window_rectangles" | tr -d '\r')
    read -r xx xy xw xh <<<"$(geometry_of "$program_window")"
    echo "$label: window $ww x $wh at $wx,$wy; client $cw x $ch at $cx,$cy; at $window_dpi DPI;" \
        "on the X server $xw x $xh at $xx,$xy"
    check "$label: drawn where Windows has it" "$wx $wy $ww $wh" "$xx $xy $xw $xh"
    check "$label: drawn at the DPI set" "$dpi" "$window_dpi"
    check_outer_frame "$label" "0 0 $sw $sh" "$wx $wy $ww $wh" $((ww - cw)) $((wh - ch)) \
        "$(awk -v dpi="$dpi" 'BEGIN {print dpi / 96}')"
}

# run_on SIZE[@DPI]: checks gnomone.exe on an X server of its own, in a
# subshell (checked_in), with whose end the X session ends.
run_on() {
    local case=$1 size dpi corner
    IFS=@ read -r size dpi <<<"$case"
    dpi=${dpi:-96}
    source "$here/x_session.sh"
    source "$here/window_geometry.sh"
    start_x_session "$size" openbox
    # Where Windows keeps the scale that its display settings set. The
    # Wine session that the command starts keeps telling other programs
    # the DPI that it found as it started, so it ends first, and the
    # program's own session starts with the DPI set.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wine_program_logging
    wineserver --wait
    WINEDEBUG=-all,warn+seh start_program wine "$program"
    wait_until_placed 60 Form1 "$program_window" check_placed "$case wine" "$size" "$dpi"
    check_placed "$case wine" "$size" "$dpi"
    corner=$(geometry_of "$program_window" | cut -d' ' -f1-2)
    wait_for_checks 30 check_icon "$case wine" "$corner" "$dpi" || echo "the icon: not drawn within 30 seconds"
    check_icon "$case wine" "$corner" "$dpi"
    import -window root "$screenshots/wine-window-$case.png"

    check_reckoned "$case wine: 3 over 4" 3 4 "36° 52'"

    check_comma_refused "$case wine" check_warning_text "$case wine" "$screenshots/wine-comma-warning-$case.png"

    check_closes_cleanly "$case wine"
    program_messages | sed 's/^/Qt: /'
    check_dpi_awareness_taken "$case wine"
    wineserver --kill 2>/dev/null || true
}

mkdir -p "$screenshots"
for case in "$@"; do
    checked_in "$screenshots/wine-$case.log" run_on "$case"
done

report

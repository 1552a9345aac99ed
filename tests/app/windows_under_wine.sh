#!/usr/bin/env bash
# Starts gnomone.exe under Wine on X servers of the given sizes with openbox,
# and checks it as on Linux: the window scaled and centred, frame included,
# 3 and 4 reckoned through the keyboard and read back through the clipboard,
# the comma warning with its title and text, and the icon in the title bar.
# Wine draws the frames itself here, as Windows does: a Windows program
# cannot learn the frame that an X11 window manager would draw instead.
# Wine's own settings come from WINEPREFIX, which scripts/windows prepares.
# Usage: windows_under_wine.sh GNOMONE_EXE WINDOW_RECTANGLES_EXE SCREENSHOT_DIR SIZE...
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

# check_icon LABEL "X Y": checks that the title bar of the window whose outer
# frame is at X Y shows the 16-px icon, pixel for pixel, near its left end,
# and that Wine hands the icons on to the desktop, in _NET_WM_ICON.
check_icon() {
    local label=$1 x y dx dy found=no size
    read -r x y <<<"$2"
    import -window root -crop "40x30+$x+$y" +repage "$x_session_dir/caption.png"
    # Laying the icon over the title bar where it is drawn changes nothing.
    for dy in $(seq 0 12); do
        for dx in $(seq 0 16); do
            if [ "$(composite -geometry "+$dx+$dy" "$icons/gnomone-16.png" "$x_session_dir/caption.png" png:- |
                compare -metric AE - "$x_session_dir/caption.png" null: 2>&1)" = 0 ]; then
                found=yes
                break 2
            fi
        done
    done
    check "$label: icon in the title bar" yes "$found"
    for size in 16 32; do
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

# check_placed LABEL WIDTHxHEIGHT: checks that the window that Wine shows on
# the X server is where Windows has the program's window, frame included,
# that it is centred on the screen, and that its outer size is the design's
# client area plus the frame, times the screen's height over 768 pixels.
check_placed() {
    local label=$1 sw sh wx wy ww wh cx cy cw ch xx xy xw xh
    IFS=x read -r sw sh <<<"$2"
    { read -r wx wy ww wh && read -r cx cy cw ch; } < <(wine "$window_rectangles" | tr -d '\r')
    read -r xx xy xw xh <<<"$(geometry_of "$program_window")"
    echo "$label: window $ww x $wh at $wx,$wy; client $cw x $ch at $cx,$cy; on the X server $xw x $xh at $xx,$xy"
    check "$label: drawn where Windows has it" "$wx $wy $ww $wh" "$xx $xy $xw $xh"
    check_outer_frame "$label" "0 0 $sw $sh" "$wx $wy $ww $wh" $((ww - cw)) $((wh - ch))
}

run_on() {
    local size=$1
    mkdir -p "$screenshots"
    (
        source "$here/x_session.sh"
        source "$here/window_geometry.sh"
        start_x_session "$size" openbox
        start_root_event_log
        start_program wine "$program"
        wait_until_at_rest 60 root_log_size check_placed "$size wine" "$size"
        import -window root "$screenshots/wine-window-$size.png"
        check_placed "$size wine" "$size"
        check_icon "$size wine" "$(geometry_of "$program_window" | cut -d' ' -f1-2)"

        check_reckoned "$size wine: 3 over 4" 3 4 "36° 52'"

        xdotool key Tab ctrl+a BackSpace
        xdotool type --delay 30 12
        xdotool type ,
        # Qt puts a message box's title and text on the clipboard on Ctrl+C.
        if comma_warning_focused >/dev/null; then
            # The screenshot waits for the screen to be still.
            wait_until_unchanged 10 wc -c "$x_session_dir/xev.log" || true
            import -window root "$screenshots/wine-comma-warning-$size.png"
            printf '' | xclip -selection clipboard -i
            xdotool key ctrl+c
            wait_for 10 sh -c 'xclip -selection clipboard -o | grep -q .' || true
            check "$size wine: the warning's title and text" "$expected_warning" \
                "$(timeout 10 xclip -selection clipboard -o 2>/dev/null | tr -d '\r')"
            answer_comma_warning || check "$size wine: comma warning answered" yes no
        else
            check "$size wine: comma warning appears" yes no
        fi
        check_focused_text "$size wine: comma not inserted" 12

        close_program
        check "$size wine: closing the window ends the program cleanly" 0 "$program_status"
        wineserver --kill 2>/dev/null || true
    ) >"$screenshots/wine-$size.log" 2>&1 || true
    tally_from "$screenshots/wine-$size.log"
}

for size in "$@"; do
    run_on "$size"
done

report

#!/usr/bin/env bash
# Installs the program and starts it as a user would in a headless GNOME 43
# Wayland session, alone or after another window, and checks that it runs
# through Xwayland under GNOME's own frame, centred and scaled with that
# frame, and matched to its desktop entry. The other window is the program
# itself, on Wayland because the user said so, where Qt draws its frame and
# that frame counts in its size.
# Usage: gnome_on_wayland.sh BUILD_DIR SCREENSHOT_DIR WIDTHxHEIGHT alone|after-another-window
set -euo pipefail
build=$1
screenshots=$2
size=$3
case=$4
source "$(dirname "$0")/wayland_session.sh"

width=${size%x*}
height=${size#*x}
label="GNOME $size, $case"
mkdir -p "$screenshots"
install_gnomone "$build"
start_gnome_shell "$size"

has_windows() { [ "$(gnome_windows | grep -c .)" -ge "$1" ]; }

other=
if [ "$case" = after-another-window ]; then
    start_program_in_session "$installed_program" -platform wayland
    wait_for 60 has_windows 1 || { echo "the other window did not appear" >&2; cat "$x_session_dir/program.err" >&2; exit 1; }
    wait_until_settled 30 || true
    wait_until_unchanged 30 gnome_windows || { echo "the other window did not settle" >&2; exit 1; }
    other=$(gnome_windows)
    echo "$label: other window: $other"
    read -r kind fx fy fw fh cw ch own app <<<"$other"
    check "$label: the platform the user named is kept" wayland "$kind"
    check "$label: Qt draws the frame of its Wayland window" 1 "$own"
    # Qt 6.4's own frame: 3 px on each side and below, a title bar of 30.
    scaled_within "$label: Wayland window's outer width scaled with Qt's frame" "$fw" 312 6 "$height"
    scaled_within "$label: Wayland window's outer height scaled with Qt's frame" "$fh" 216 33 "$height"
    check "$label: Wayland window matched to its desktop entry" Gnomone "$app"
fi

start_program_in_session "$installed_program"
wait_for 60 has_windows $((${other:+1} + 1)) ||
    { echo "the window did not appear" >&2; cat "$x_session_dir/program.err" >&2; exit 1; }
wait_until_settled 30 || true
wait_until_unchanged 30 gnome_windows || { echo "the window did not settle" >&2; exit 1; }
window=$(gnome_windows | grep -vxF "${other:-none}" | head -n 1)
echo "$label: window: $window"
read -r kind fx fy fw fh cw ch own app <<<"$window"
check "$label: runs through Xwayland" x11 "$kind"
check "$label: GNOME draws the frame" 0 "$own"
check "$label: the frame has a title bar" yes "$([ "$fh" -gt "$ch" ] && echo yes || echo no)"
check_outer_frame "$label" "0 0 $width $height" "$fx $fy $fw $fh" $((fw - cw)) $((fh - ch))
check "$label: matched to its desktop entry" Gnomone "$app"
gnome_screenshot "$(cd "$screenshots" && pwd)/gnome-$size-$case.png"

report

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the program where it cannot open its window and checks what it says:
# one line of its own where there is no display at all, Qt's own words for
# any other failure, and in both cases an exit with status 1, not an abort.
# Usage: startup_failure.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/checks.sh"

no_display_line="gnomone: nessuno schermo disponibile; avviare Gnomone da una sessione grafica"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run_failing LABEL ENV...: runs the program with the environment changed as
# given, sets said to what it wrote on stderr, and checks its exit status.
run_failing() {
    local label=$1 status=0
    shift
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        "$program" 2>"$scratch/stderr" >/dev/null) || status=$?
    said=$(cat "$scratch/stderr")
    check "$label: exits with status 1" 1 "$status"
}

run_failing "no display"
check "no display: says so in one line" "$no_display_line" "$said"

# An X server named that does not run, and Wayland named where no compositor
# runs: the program tries the server that Qt would use.
absent=4242
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do
    absent=$((absent + 1))
done
run_failing "an X server that does not run" DISPLAY=":$absent"
check "an X server that does not run: says so in one line" "$no_display_line" "$said"

mkdir -m 700 "$scratch/runtime"
run_failing "Wayland and no compositor" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$scratch/runtime"
check "Wayland and no compositor: says so in one line" "$no_display_line" "$said"

run_failing "a display with no monitor" \
    QT_QPA_PLATFORM="offscreen:configfile=$(cd "$(dirname "$0")" && pwd)/no-screens.json"
# Qt's offscreen platform has its say first.
check "a display with no monitor: ends saying there is no screen" "$no_display_line" "$(tail -n 1 <<<"$said")"

run_failing "unknown platform" QT_QPA_PLATFORM=foo
check "unknown platform: Qt names the platform" yes \
    "$(grep -q 'Could not find the Qt platform plugin "foo"' <<<"$said" && echo yes || echo no)"
check "unknown platform: Qt lists the platforms it has" yes \
    "$(grep -q '^Available platform plugins are: .*xcb' <<<"$said" && echo yes || echo no)"
check "unknown platform: no word of a missing display" no \
    "$(grep -q 'nessuno schermo' <<<"$said" && echo yes || echo no)"

report

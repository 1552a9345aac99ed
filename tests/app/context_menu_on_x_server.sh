#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts the real program on an X server under Italian, German and the C
# locale, right-clicks the height's box and reads the menu that Qt opens off
# the screen: Qt's own texts speak the desktop's language.
# Usage: context_menu_on_x_server.sh SCREENSHOT_DIR PROGRAM
set -euo pipefail
screenshots=$1
program=$2
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/checks.sh"
source "$here/context_menu.sh"

mkdir -p "$screenshots"
start_x_session 1024x768 openbox

# Each with the language that tesseract reads it in.
for case in "it_IT.UTF-8|ita|Copia Incolla" "de_DE.UTF-8|deu|Kopieren Einfügen" "C|eng|Copy Paste"; do
    IFS='|' read -r locale ocr_language words <<<"$case"
    start_program env -u LANGUAGE LANG="$locale" LC_ALL="$locale" "$program"
    xdotool mousemove --window "$program_window" "$context_menu_box_x" "$context_menu_box_y"
    eval "$(xdotool getmouselocation --shell)"
    # shellcheck disable=SC2086 # the words, one by one
    check "$locale: the box's context menu" "$words" \
        "$(menu_words "$X" "$Y" "$screenshots/context-menu-$locale.png" "$ocr_language" $words)"
    check_closes_cleanly "$locale"
done
report

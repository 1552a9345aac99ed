#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts gnomone.exe under Wine, on an X server with openbox, under Italian
# and German, right-clicks the height's box and reads the menu that Qt opens
# off the screen: Qt's own texts, carried in the program, speak the desktop's
# language. Wine's settings come from WINEPREFIX, which scripts/windows
# prepares.
# Usage: context_menu_under_wine.sh GNOMONE_EXE WINDOW_RECTANGLES_EXE SCREENSHOT_DIR
set -euo pipefail
program=$1
window_rectangles=$2
screenshots=$3
here=$(dirname "$0")
source "$here/checks.sh"

# check_menu LOCALE OCR_LANGUAGE WORDS: checks the menu under LOCALE, where it
# must show WORDS, read in tesseract's OCR_LANGUAGE, on an X server of its
# own, in a subshell (checked_in), with whose end the X session ends.
check_menu() {
    local locale=$1 ocr_language=$2 words=$3
    source "$here/x_session.sh"
    source "$here/context_menu.sh"
    export LANG=$locale LC_ALL=$locale
    unset LANGUAGE
    start_x_session 1024x768 openbox
    start_program wine "$program"
    # Where Windows has the client area, from the second line.
    read -r x y _ < <(wine "$window_rectangles" | tr -d '\r' | sed -n 2p)
    # shellcheck disable=SC2086 # the words, one by one
    check "$locale wine: the box's context menu" "$words" \
        "$(menu_words $((x + context_menu_box_x)) $((y + context_menu_box_y)) \
            "$screenshots/wine-context-menu-$locale.png" "$ocr_language" $words)"
    check_closes_cleanly "$locale wine"
    wineserver --kill 2>/dev/null || true
}

mkdir -p "$screenshots"
# Each with the language that tesseract reads it in.
for case in "it_IT.UTF-8|ita|Copia Incolla" "de_DE.UTF-8|deu|Kopieren Einfügen"; do
    IFS='|' read -r locale ocr_language words <<<"$case"
    checked_in "$screenshots/wine-context-menu-$locale.log" check_menu "$locale" "$ocr_language" "$words"
done
report

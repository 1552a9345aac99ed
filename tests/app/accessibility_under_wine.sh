#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Starts gnomone.exe under Wine on an X server with openbox and checks it as
# Windows' users of assistive technology meet it, in one of two cases:
#   screen-reader  the window read through UI Automation, as Narrator, NVDA
#                  and JAWS read it (ui_automation_reader.cpp): each
#                  control's name, control type and AutomationId, which of
#                  them take the keyboard focus, the focus as Tab moves it,
#                  the result of a press told as a notification, and the
#                  comma warning as a window with its title and message;
#   high-contrast  the window drawn under a high-contrast colour scheme:
#                  its colours are the scheme's, as Qt takes them from the
#                  system, screenshot and all.
# UI Automation needs Wine 10 or later: Wine 8 gives the window no children
# and knows no focused element. Each case runs in a copy of WINEPREFIX, which
# scripts/windows prepares, so that what it sets stays with it.
# Usage: accessibility_under_wine.sh GNOMONE_EXE READER_EXE WINDOW_RECTANGLES_EXE SCREENSHOT_DIR CASE
set -euo pipefail
program=$1
reader=$2
window_rectangles=$3
screenshots=$4
case=$5
here=$(dirname "$0")
source "$here/checks.sh"

wine_major=$(wine --version | sed -n 's/^wine-\([0-9]*\).*/\1/p')
if [ "${wine_major:-0}" -lt 10 ]; then
    echo "$(wine --version) cannot answer UI Automation's questions: Wine 10 or later is needed"
    exit 1
fi

# UI Automation's control types, as its header numbers them.
window_type=50032
edit_type=50004
button_type=50000
text_type=50020

height='Altezza oggetto'
shadow='Lunghezza ombra'
button="Calcola l'altezza angolare del Sole"
result='Altezza angolare del Sole'

# read_window TITLE: the window whose title starts with TITLE and every
# element under it, a line each, as ui_automation_reader.cpp prints them.
read_window() { wine "$reader" tree "$1"; }

# element NAME: the control type, focusability and AutomationId of the
# elements called NAME in the window read last, but for texts (which the
# boxes' captions share with them), unless NAME is a text alone.
element() {
    awk -F '\t' -v name="$1" -v text="$text_type" '$2 == name { line[++count] = $1 " " $4 " " $3; is_text[count] = $1 == text }
        END { for (i = 1; i <= count; i++) if (!is_text[i] || count == 1) print line[i] }' "$x_session_dir/tree"
}

# focused: the name of the element of the program's window that has the
# keyboard focus, by its own HasKeyboardFocus.
focused() { wine "$reader" focus Gnomone | head -n 1 | cut -f 2; }

# focus_on NAME: succeeds when the element NAME has the focus.
focus_on() { [ "$(focused)" = "$1" ]; }

# heard KIND FIELD...: succeeds once the listener has written an event of
# KIND whose fields after it begin with FIELD...
heard() {
    awk -F '\t' -v wanted="$(printf '%s\t' "$@")" '
        BEGIN { count = split(wanted, field, "\t") - 1 }
        { for (i = 1; i <= count && $i == field[i]; i++); if (i > count) found = 1 }
        END { exit !found }' "$x_session_dir/events"
}

# notified TEXT: succeeds once the program has raised a UI Automation
# notification carrying TEXT: heard by the listener, or, where Wine takes
# the call and does nothing with it (Wine 10), as Wine logs the call, with
# the text in its own escapes.
notified() {
    heard notification "$result" "$1" ||
        grep -F 'UiaRaiseNotificationEvent (' "$x_session_dir/program.err" | grep -qF "L\"$(wine_escaped "$1")\", L\""
}

# wine_escaped TEXT: TEXT as Wine writes a string in its log, each character
# past ASCII as a backslash and four hexadecimal digits of UTF-16.
wine_escaped() {
    local units unit
    units=$(printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -tx1 -v | tr -d ' \n')
    while [ -n "$units" ]; do
        unit=$((16#${units:0:4}))
        units=${units:4}
        if [ "$unit" -lt 128 ]; then
            printf "\\x$(printf %02x "$unit")"
        else
            printf '\\%04x' "$unit"
        fi
    done
}

start() {
    source "$here/x_session.sh"
    start_x_session 1366x768 openbox
    cp -a "$WINEPREFIX" "$x_session_dir/wine-prefix"
    export WINEPREFIX=$x_session_dir/wine-prefix
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
    wine_program_logging
}

# The program, started with the settings made since start, and placed. Wine
# logs the calls to UI Automation that it takes without acting on them.
start_gnomone() {
    WINEDEBUG=-all,warn+seh,fixme+uiautomation start_program wine "$program"
    no_longer_follows 60 Form1 || check "the window placed within 60 seconds" yes no
}

screen_reader() {
    local name moves=""
    start
    wineserver --wait
    # A listener for what a screen reader would hear, from before the start,
    # as a screen reader runs; it ends when its input does.
    start_listener wine "$reader" events || check "the listener listening" yes no
    start_gnomone

    read_window Gnomone >"$x_session_dir/tree"
    echo "The window as UI Automation reads it (control type, name, AutomationId, focusable, focused):"
    cat "$x_session_dir/tree"
    # Qt makes each AutomationId of the names of the control and the
    # window, after that of the application from Qt 6.8 on.
    sed -i 's/\t[^\t]*\.\?\(Form1[^\t]*\)\t/\t\1\t/' "$x_session_dir/tree"
    check "the window" "$window_type focusable Form1" "$(head -n 1 "$x_session_dir/tree" | awk -F '\t' '{print $1, $4, $3}')"
    check "the window's title" yes "$(head -n 1 "$x_session_dir/tree" | cut -f 2 | grep -q '^Gnomone' && echo yes || echo no)"
    check "the height's box" "$edit_type focusable Form1.Text1" "$(element "$height")"
    check "the shadow's box" "$edit_type focusable Form1.Text2" "$(element "$shadow")"
    check "the button" "$button_type focusable Form1.Command1" "$(element "$button")"
    check "the result's box" "$edit_type focusable Form1.Text3" "$(element "$result")"
    check "the captions" "$text_type - Form1.Label2;$text_type - Form1.Label3;" \
        "$(awk -F '\t' -v text="$text_type" '$1 == text && $3 ~ /Label[23]$/ {printf "%s %s %s;", $1, $4, $3}' "$x_session_dir/tree")"
    check "the web address" "$text_type - Form1.Label1 https:" \
        "$(awk -F '\t' '$3 == "Form1.Label1" {print $1, $4, $3, substr($2, 1, 6)}' "$x_session_dir/tree")"

    # Tab moves the focus in the design's order, and back to the start; the
    # focus is told at each move.
    for name in "$height" "$shadow" "$button" "$result" "$height"; do
        wait_for 30 focus_on "$name" || true
        moves+="$(focused);"
        xdotool key Tab
    done
    echo "The focus as Tab moves it: $moves"
    check "the focus as Tab moves it" "$height;$shadow;$button;$result;$height;" "$moves"
    for name in "$shadow" "$button" "$result"; do
        wait_for 30 heard focus "$(element "$name" | cut -d' ' -f 1)" "$name" ||
            check "the focus told on $name" yes no
    done
    wait_for 30 focus_on "$shadow" || true
    echo "The focused element as UI Automation gives it: $(wine "$reader" focus Gnomone | sed -n 2p)"

    # From the shadow's box: 3 and 4, and the button pressed from the
    # keyboard; the focus stays in the box, and the result is told.
    xdotool key shift+Tab
    enter_lengths 3 4
    xdotool key alt+c
    local told=yes
    wait_for 30 notified "36° 52'" || told=no
    check "the result told as a notification" yes "$told"
    check "the focus left in the shadow's box" "$shadow" "$(focused)"

    # The comma warning: a window of its own, with its title and message,
    # whose button takes the focus as it shows.
    xdotool type ,
    local warned=yes
    wait_for 30 heard focus "$button_type" OK || warned=no
    check "the focus told on the comma warning's button" yes "$warned"
    read_window 'Separazione decimale' >"$x_session_dir/tree"
    echo "The comma warning as UI Automation reads it:"
    cat "$x_session_dir/tree"
    check "the comma warning's window" "$window_type Separazione decimale" "$(head -n 1 "$x_session_dir/tree" | cut -f 1-2 | tr '\t' ' ')"
    check "the comma warning's message" "$text_type -" "$(element 'Usare il punto al posto della virgola decimale!' | cut -d' ' -f 1-2)"
    check "the comma warning's button" "$button_type focusable" "$(element OK | cut -d' ' -f 1-2)"
    answer_comma_warning || check "comma warning answered" yes no

    stop_listener
    echo "What the listener heard, but for the texts' changes:"
    grep -v '^text-changed' "$x_session_dir/events" || true
    echo "The calls to UI Automation that Wine took without acting on them:"
    grep ':fixme:uiautomation:' "$x_session_dir/program.err" | sed 's/^[0-9a-f]*:fixme:uiautomation://' | sort | uniq -c || true
    check_closes_cleanly
}

# The colours of Windows' High Contrast Black scheme, by the names that the
# registry keeps them under; Qt takes its palette from them.
high_contrast_colours=(
    ButtonFace '0 0 0' ButtonText '255 255 255' Window '0 0 0' WindowText '255 255 255'
    Hilight '26 235 255' HilightText '0 0 0' GrayText '63 242 63' ButtonShadow '128 128 128'
    ButtonHilight '192 192 192' ButtonLight '255 255 255' ButtonDkShadow '255 255 255'
    ButtonAlternateFace '0 0 0' ActiveTitle '0 0 0' GradientActiveTitle '0 0 0' TitleText '255 255 0'
    InactiveTitle '0 0 0' GradientInactiveTitle '0 0 0' InactiveTitleText '0 255 0'
    ActiveBorder '128 128 128' InactiveBorder '128 128 128' WindowFrame '255 255 255'
    InfoWindow '0 0 0' InfoText '255 255 255' HotTrackingColor '255 255 0'
    Menu '0 0 0' MenuBar '0 0 0' MenuText '255 255 255' MenuHilight '26 235 255'
)

# colour_count IMAGE R G B: how many pixels of IMAGE have that colour.
colour_count() {
    convert "$1" -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" -format '%[fx:mean*w*h]' info: |
        cut -d. -f1
}

# The words that tesseract reads off IMAGE, light on dark, as the scheme
# draws them, one a line.
words_read() {
    convert "$1" -colorspace Gray -negate -resize 400% -threshold 50% "$x_session_dir/words.png"
    tesseract -l ita "$x_session_dir/words.png" - 2>/dev/null | tr -s ' \n' '\n\n'
}

high_contrast() {
    local default_face shot=$screenshots/wine-high-contrast.png client pixels i word
    start
    default_face=$(wine reg query 'HKCU\Control Panel\Colors' /v ButtonFace | tr -d '\r' | awk '/ButtonFace/ {print $3, $4, $5}')
    for ((i = 0; i < ${#high_contrast_colours[@]}; i += 2)); do
        wine reg add 'HKCU\Control Panel\Colors' /v "${high_contrast_colours[i]}" /t REG_SZ \
            /d "${high_contrast_colours[i + 1]}" /f >/dev/null
    done
    wine reg add 'HKCU\Control Panel\Accessibility\HighContrast' /v Flags /t REG_SZ /d 127 /f >/dev/null
    # Windows draws its controls in the scheme's colours under high contrast;
    # Wine's own visual style knows no such scheme, so it is turned off, and
    # the controls drawn in the system's colours, as Windows' classic look
    # drew them.
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /t REG_SZ /d 0 /f >/dev/null
    wineserver --wait
    start_gnomone
    enter_lengths 3 4
    xdotool key alt+c Tab Tab
    check_focused_text "3 over 4 in high contrast" "36° 52'"
    import -window root "$shot"
    # The client area, where Windows has it.
    client=$(wine "$window_rectangles" | tr -d '\r' | sed -n 2p | awk '{printf "%dx%d+%d+%d", $3, $4, $1, $2}')
    convert "$shot" -crop "$client" +repage "$x_session_dir/client.png"
    pixels=$(convert "$x_session_dir/client.png" -format '%[fx:w*h]' info:)
    echo "High contrast: the client area at $client, in $shot; the default scheme's face is $default_face"
    # shellcheck disable=SC2086 # three numbers
    check "no pixel in the default scheme's face" 0 "$(colour_count "$x_session_dir/client.png" $default_face)"
    check "most of the window in the scheme's face and ground" yes \
        "$([ "$(colour_count "$x_session_dir/client.png" 0 0 0)" -gt $((pixels / 2)) ] && echo yes || echo no)"
    words_read "$x_session_dir/client.png" >"$x_session_dir/words"
    echo "Read off the window: $(tr '\n' ' ' <"$x_session_dir/words")"
    for word in Altezza Lunghezza Calcola Sole; do
        check "\"$word\" readable in the scheme's colours" yes "$(grep -qF "$word" "$x_session_dir/words" && echo yes || echo no)"
    done
    check_closes_cleanly
}

mkdir -p "$screenshots"
case $case in
    screen-reader) checked_in "$screenshots/wine-screen-reader.log" screen_reader ;;
    high-contrast) checked_in "$screenshots/wine-high-contrast.log" high_contrast ;;
    *) echo "unknown case $case" >&2; exit 2 ;;
esac
report

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by the end-to-end tests of the context menu, after x_session.sh and
# checks.sh: opens a box's context menu with the mouse, as a person does, and
# reads its texts off the screen.

# The middle of the height's box in the client area of a window designed for
# 768 pixels and shown on a screen of that height.
context_menu_box_x=72
context_menu_box_y=56

# The windows on show at the top of the window tree, one a line, sorted.
top_windows() {
    xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null | sort || true
}

# menu_words X Y SCREENSHOT LANGUAGE WORD...: right-clicks the screen at X Y,
# where a box is, and prints those of the WORDs that tesseract, reading
# LANGUAGE (its name for it), reads off the menu that opens there, once all of
# them show or, failing that, after thirty seconds; the menu is then closed
# with Escape, waiting until its window has gone so that no key after it goes
# to the menu, and its last screenshot kept as SCREENSHOT. The menu opens to
# the right of the pointer and below it; its picture is enlarged and made
# black on white before it is read, the grey text of the entries that an
# empty box disables black too. Read as English, German loses its umlauts,
# and a mnemonic's mark under one (Einfügen) spoils the whole word.
menu_words() {
    local x=$1 y=$2 screenshot=$3 language=$4
    shift 4
    local deadline word found menu
    deadline=$(deadline_in 30)
    top_windows >"$x_session_dir/windows-before-menu"
    xdotool mousemove "$x" "$y" click 3
    while :; do
        import -window root -crop "300x300+$x+$y" +repage "$x_session_dir/menu.png"
        convert "$x_session_dir/menu.png" -colorspace Gray -resize 400% -threshold 85% "$x_session_dir/menu-large.png"
        tesseract -l "$language" "$x_session_dir/menu-large.png" "$x_session_dir/menu" >/dev/null 2>&1 || true
        found=()
        for word in "$@"; do
            ! grep -qF -- "$word" "$x_session_dir/menu.txt" 2>/dev/null || found+=("$word")
        done
        [ "${#found[@]}" -lt "$#" ] || break
        before "$deadline" || break
        sleep 0.2
    done
    xdotool key Escape
    for menu in $(comm -13 "$x_session_dir/windows-before-menu" <(top_windows)); do
        wait_for 10 sh -c "! xwininfo -id $menu 2>/dev/null | grep -q IsViewable" || echo "the menu did not close" >&2
    done
    cp "$x_session_dir/menu.png" "$screenshot"
    [ "${#found[@]}" -eq "$#" ] || { echo "read off the menu:" >&2; cat "$x_session_dir/menu.txt" >&2; }
    echo "${found[*]}"
}

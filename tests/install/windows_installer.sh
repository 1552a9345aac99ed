#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Installs gnomone-VERSION-x64.msi under Wine, silently, as an administrator
# would with msiexec /qn, in a Wine prefix of the test's own, and checks it:
# refused on Windows 7; on Windows 10 the zip's files in Program Files\Gnomone,
# the Start menu shortcut that starts the installed program, and Gnomone in
# Apps & features with its version, publisher, language and icon; a newer
# version, built from the same descriptor and files, replaces it; the older
# one is refused over the newer; and removing it leaves nothing behind.
# Usage: windows_installer.sh MSI ZIP WXS PUBLISHER ICON WORK_DIR
set -euo pipefail
msi=$(realpath "$1")
zip=$(realpath "$2")
wxs=$(realpath "$3")
publisher=$4
icon=$(realpath "$5")
work=$6
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../app/checks.sh"
source "$here/../app/wine_prefix.sh"

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
# A newer version of the same package, from the same descriptor and the zip's
# files, one patch level up.
unzip -q "$zip" -d "$work/zip"
stage=$(echo "$work"/zip/gnomone-*)
version=${stage##*/gnomone-}
newer_version=${version%.*}.$((${version##*.} + 1))
newer_msi=$work/gnomone-$newer_version-x64.msi
"$here/../../scripts/build-msi" "$wxs" "$stage" "$newer_version" "$newer_msi"

# The prefix is made in the X session, which ends its server.
export WINEPREFIX=$work/wine-prefix
program_files="$WINEPREFIX/drive_c/Program Files/Gnomone"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$wxs")

# msiexec ACTION MSI: runs msiexec silently and prints its exit status, which
# reaches Linux cut to its low byte (1603, the failure of an install, as 67).
msiexec() {
    local status=0
    wine msiexec "$1" "$(winepath -w "$2")" /qn >/dev/null 2>&1 || status=$?
    echo "$status"
}

# The Apps & features entries named Gnomone, one a line: product code,
# version, publisher and language.
apps_entries() {
    wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | awk -F '    ' '
        function flush() { if (name == "Gnomone") print code " " version " " publisher " " language }
        /^HKEY_/ { flush(); code = $0; sub(/.*\\/, "", code); name = version = publisher = language = ""; next }
        $2 == "DisplayName" { name = $4 }
        $2 == "DisplayVersion" { version = $4 }
        $2 == "Publisher" { publisher = $4 }
        $2 == "Language" { language = $4 }
        END { flush() }'
}

# A GUID as Windows Installer writes it in its own registry keys: each of the
# first three groups reversed, then each byte's two digits swapped.
packed_guid() {
    local hex=${1//[\{\}-]/}
    printf '%s%s%s%s\n' "$(rev <<<"${hex:0:8}")" "$(rev <<<"${hex:8:4}")" "$(rev <<<"${hex:12:4}")" \
        "$(sed 's/\(.\)\(.\)/\2\1/g' <<<"${hex:16}")"
}

# The Start menu shortcuts named Gnomone, for all users or this one. Wine's
# msi puts a per-machine package's shortcuts into the user's Start menu
# (Windows into the one for all users), so both count.
start_menu_shortcuts() {
    find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu" \
        "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu" -name Gnomone.lnk 2>/dev/null
}

# check_installed LABEL VERSION: checks the files, the shortcut and the one
# Apps & features entry of VERSION.
check_installed() {
    local label=$1 entries code rest product_icon shortcut
    check "$label: the zip's files in Program Files\\Gnomone" "$(cd "$stage" && ls)" "$(cd "$program_files" && ls)"
    check "$label: each the same, byte for byte" "" "$(cd "$stage" && for f in *; do
        cmp -s "$f" "$program_files/$f" || echo "$f differs"; done)"
    entries=$(apps_entries)
    read -r code rest <<<"$entries"
    check "$label: one Apps & features entry, of the version, publisher and language" \
        "$2 $publisher 0x410" "$(sed 's/^[^ ]* //' <<<"$entries")"
    product_icon=$(wine reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(packed_guid "$code")" /v ProductIcon \
        2>/dev/null | tr -d '\r' | awk -F '    ' '$2 == "ProductIcon" { print $4 }')
    check "$label: Apps & features shows the program's icon" yes \
        "$([ -n "$product_icon" ] && cmp -s "$icon" "$(winepath -u "$product_icon")" && echo yes || echo no)"
    shortcut=$(start_menu_shortcuts)
    check "$label: one Start menu shortcut" 1 "$(grep -c . <<<"$shortcut")"
    # A shell link holds the target's path in ANSI, the icon's in UTF-16.
    check "$label: the shortcut starts the installed program, with its icon" yes \
        "$(strings -a "$shortcut" | grep -qxF 'C:\Program Files\Gnomone\gnomone.exe' &&
            strings -a -el "$shortcut" | grep -qF "$product_icon" && echo yes || echo no)"
    echo "$code" >>"$work/product-codes"
}

# Installs, starts, upgrades and removes the program, on an X server of its
# own, in a subshell (checked_in), with whose end the X session ends.
install_and_check() {
    source "$here/../app/x_session.sh"
    use_wine_prefix "$WINEPREFIX"
    start_x_session 1024x768 openbox

    wine winecfg -v win7
    check "Windows 7: the install is refused" yes "$([ "$(msiexec /i "$msi")" != 0 ] && echo yes || echo no)"
    check "Windows 7: nothing installed" "" "$(apps_entries)$(ls "$program_files" 2>/dev/null)"

    wine winecfg -v win10
    check "Windows 10: the install succeeds" 0 "$(msiexec /i "$msi")"
    check_installed "$version" "$version"

    # Started from the Start menu, as a person would. Wine 10's start hands a
    # shortcut to the shell and ends at once, even with /wait, with a status
    # that is not the program's (4): the program is followed by its window's
    # process instead, whose status, not being a child of ours, cannot be
    # read; where the program is started itself (windows_under_wine.sh), it
    # must end with 0. It is closed only once it says, on Wine's debug
    # channel, that it has placed its window, as a window still being placed
    # may miss the close that the window manager asks (seen under Wine 10).
    wine_program_logging
    wineserver --wait
    WINEDEBUG=-all,warn+seh start_program wine start /unix "$(start_menu_shortcuts)"
    shortcut_program=$(xprop -id "$program_window" _NET_WM_PID | awk '{ print $3 }')
    check "the shortcut's window is the installed program's" 'C:\Program Files\Gnomone\gnomone.exe' \
        "$(tr -d '\0' </proc/"$shortcut_program"/cmdline)"
    no_longer_follows 60 Form1 || check "the shortcut's program placed its window within 60 seconds" yes no
    xdotool key alt+F4
    check "the shortcut's program ends once its window is closed, within 60 seconds" yes \
        "$(wait_for 60 sh -c "! kill -0 $shortcut_program" && echo yes || echo no)"
    # The rules are the test's, not the package's, whose removal must leave
    # nothing of it in the registry.
    wine reg delete 'HKCU\Environment' /v QT_LOGGING_RULES /f >/dev/null

    check "$newer_version over $version: installed" 0 "$(msiexec /i "$newer_msi")"
    check_installed "$newer_version over $version" "$newer_version"

    check "$version over $newer_version: refused" yes "$([ "$(msiexec /i "$msi")" != 0 ] && echo yes || echo no)"
    check_installed "$version over $newer_version" "$newer_version"

    check "removed silently" 0 "$(msiexec /x "$newer_msi")"
    # The registry reaches its files when the server ends, after the last
    # program.
    wineserver --wait
    check "nothing left in the file system" "" "$(find "$WINEPREFIX/drive_c" -iname '*gnomone*')"
    leftovers=gnomone
    for guid in "$upgrade_code" $(sort -u "$work/product-codes"); do
        leftovers+="|${guid//[\{\}]/}|$(packed_guid "$guid")"
    done
    check "nothing left in the registry" "" "$(grep -ihoE "$leftovers" "$WINEPREFIX"/*.reg | sort -u)"
    wineserver --kill 2>/dev/null || true
}

checked_in "$work/test.log" install_and_check
report

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Installs the build into a temporary root and checks that every file lands
# where the freedesktop specifications, man and Debian look for it, and only
# those files.
# Usage: install_layout.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1
source_dir=$2
id=$3
source "$(dirname "$0")/../app/checks.sh"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

expected="/usr/bin/gnomone
/usr/share/applications/$id.desktop
/usr/share/doc/gnomone/changelog.gz
/usr/share/doc/gnomone/copyright
/usr/share/icons/hicolor/128x128/apps/$id.png
/usr/share/icons/hicolor/16x16/apps/$id.png
/usr/share/icons/hicolor/24x24/apps/$id.png
/usr/share/icons/hicolor/32x32/apps/$id.png
/usr/share/icons/hicolor/48x48/apps/$id.png
/usr/share/icons/hicolor/64x64/apps/$id.png
/usr/share/man/it/man1/gnomone.1.gz
/usr/share/man/man1/gnomone.1.gz
/usr/share/metainfo/$id.metainfo.xml"
check "installed files" "$expected" "$(cd "$root" && find . -type f | sed 's/^\.//' | LC_ALL=C sort)"

check "the program is executable" yes "$([ -x "$root/usr/bin/gnomone" ] && echo yes || echo no)"
for size in 16 24 32 48 64 128; do
    check "icon $size is the drawn one" yes \
        "$(cmp -s "$source_dir/data/icons/gnomone-$size.png" "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" && echo yes || echo no)"
done
check "the desktop entry names the icon by the id" "Icon=$id" "$(grep '^Icon=' "$root/usr/share/applications/$id.desktop")"
check "the metainfo launches the desktop entry" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$(grep -o '<launchable.*</launchable>' "$root/usr/share/metainfo/$id.metainfo.xml")"

report

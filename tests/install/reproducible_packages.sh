#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package (deb), or the Windows zip and installer (windows),
# twice, from two copies of the sources in other folders, under other umasks,
# time zones and locales, with the same SOURCE_DATE_EPOCH, and checks that
# each comes out the same, bit for bit, as reproducible-builds.org asks; where
# one does not, it shows what differs, and keeps both builds. Each build makes
# only what the packages hold, and the Windows builds take Qt, GMP and MPFR
# from the cache that scripts/windows keeps.
# Usage: reproducible_packages.sh deb|windows SOURCE_DIR WORK_DIR
set -euo pipefail
kind=$1
source_dir=$(realpath "$2")
work=$3
source "$(dirname "$0")/../app/checks.sh"

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
# msiinfo writes a table's binary columns into the current folder.
cd "$work"
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

build_deb() {
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build build/release --target gnomone --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
    (cd build/release && cpack -G DEB >/dev/null)
    ls build/release/gnomone_*.deb
}

build_windows() {
    scripts/windows --packages-only >/dev/null
    ls build/windows/gnomone-*-windows-x64.zip build/windows/gnomone-*-x64.msi
}

# build_in DIR UMASK TZ LOCALE: copies the files that git tracks into DIR, as
# a clone would have them under UMASK, and builds there, under TZ and LOCALE;
# prints the packages that it made, relative to DIR.
build_in() {
    local dir=$1 status=0
    mkdir -p "$(dirname "$dir")"
    (
        umask "$2"
        export TZ=$3 LC_ALL=$4
        mkdir "$dir"
        git -C "$source_dir" ls-files -z | (cd "$source_dir" && tar --null -T - -cf -) |
            tar -xf - -C "$dir" --no-same-permissions --touch
        cd "$dir"
        "build_$kind" >"$dir.packages"
    ) >"$dir.log" 2>&1 || status=$?
    check "the build in $dir succeeds" 0 "$status"
    [ "$status" = 0 ] || tail -n 20 "$dir.log"
}

# contents PACKAGE: what a package holds, one thing a line, to show what
# differs between two builds.
contents() {
    case $1 in
        *.deb)
            ar tv "$1"
            dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
            dpkg-deb --info "$1" md5sums
            dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
            ;;
        *.zip) unzip -Z -v "$1" | tail -n +2 ;;
        *.msi)
            msiinfo suminfo "$1"
            for table in $(msiinfo tables "$1"); do
                msiinfo export "$1" "$table" | sed "s/^/$table: /"
            done
            echo "cabinet: $(msiinfo extract "$1" cab1.cab | sha256sum)"
            ;;
    esac
}

first=$work/first/gnomone
second=$work/second/elsewhere/gnomone-copy
other_locale=$(locale -a | grep -ix 'it_IT.utf8' || echo POSIX)
build_in "$first" 022 UTC0 C.UTF-8
build_in "$second" 077 CHAST-12:45 "$other_locale"
[ "$failures" = 0 ] || { report; exit 1; }

while read -r package; do
    if cmp -s "$first/$package" "$second/$package"; then
        check "$package: the same, bit for bit" same same
    else
        check "$package: the same, bit for bit" same \
            "$(cmp -l "$first/$package" "$second/$package" 2>/dev/null | wc -l) bytes differ"
        diff --text <(contents "$first/$package") <(contents "$second/$package") | head -n 30 || true
    fi
done <"$first.packages"
check "the same packages from both builds" "$(cat "$first.packages")" "$(cat "$second.packages")"

# The builds are kept for a look only where they differ.
report || exit 1
rm -rf "$work"

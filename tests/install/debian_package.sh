#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package and checks its dependencies and its contents,
# and that Debian's own checker, lintian, finds no error and no warning.
# Usage: debian_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
source "$(dirname "$0")/../app/checks.sh"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
package=$(find "$out" -maxdepth 1 -name 'gnomone_*.deb' | head -n 1)
check "a package was built" yes "$([ -n "$package" ] && echo yes || echo no)"
[ -n "$package" ] || { report; exit 1; }

depends=$(dpkg-deb --field "$package" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    check "depends on $library" yes "$(echo "$depends" | grep -q "$library" && echo yes || echo no)"
done
# Without Qt's translations, what Qt draws itself reads in English.
check "recommends Qt's translations" yes \
    "$(dpkg-deb --field "$package" Recommends | grep -qw qt6-translations-l10n && echo yes || echo no)"
check "package name" gnomone "$(dpkg-deb --field "$package" Package)"

contents=$(dpkg-deb --contents "$package" | awk '{print $NF}')
for file in ./usr/bin/gnomone ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/$id.png ./usr/share/icons/hicolor/32x32/apps/$id.png \
    ./usr/share/man/man1/gnomone.1.gz ./usr/share/man/it/man1/gnomone.1.gz \
    ./usr/share/doc/gnomone/copyright ./usr/share/doc/gnomone/changelog.gz; do
    check "package holds $file" yes "$(echo "$contents" | grep -qxF "$file" && echo yes || echo no)"
done

# Information and pedantic tags are shown but allowed: they are advice that
# Debian does not hold a package to; but the program is built and stripped
# as Debian builds its own, hardened and without the compiler's notes.
lintian_status=0
lintian_report=$(lintian --display-info --pedantic --fail-on error,warning "$package" 2>&1) || lintian_status=$?
echo "$lintian_report"
check "lintian reports no error and no warning" "" "$(echo "$lintian_report" | grep -E '^[EW]: ' || true)"
check "lintian passes the package" 0 "$lintian_status"
for tag in hardening-no-bindnow hardening-no-relro hardening-no-pie binary-has-unneeded-section; do
    check "lintian finds no $tag" "" "$(echo "$lintian_report" | grep -w "$tag" || true)"
done

# What hardening-check cannot see is shown and not judged: Debian 12's
# startup files carry no control-flow property, so the linker drops the
# program's (its code is still built for it, as main's first instruction
# shows), and the C library functions that the program calls (memcpy,
# memmove, poll) are called with sizes that the compiler proved safe, so
# that no fortified form of them is needed.
dpkg-deb -x "$package" "$out/root"
program=$out/root/usr/bin/gnomone
hardening=$(hardening-check --verbose "$program" 2>&1 || true)
echo "$hardening"
for protection in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    check "hardening-check: $protection" yes \
        "$(echo "$hardening" | grep -q "^ $protection: yes" && echo yes || echo no)"
done
# The packaged program is stripped; the build's own still names main.
main_entry=$(objdump --disassemble=main "$build/app/gnomone" | grep -A1 '<main>:' | tail -n 1 || true)
check "main begins as control-flow protection marks it" yes \
    "$(echo "$main_entry" | grep -qw endbr64 && echo yes || echo no)"

report

#!/usr/bin/env bash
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
# Debian does not hold a package to. Today there are two, both about the
# binary as the build links and strips it: binary-has-unneeded-section
# (CMake's strip keeps the compiler's .comment) and hardening-no-bindnow.
lintian_status=0
lintian_report=$(lintian --display-info --pedantic --fail-on error,warning "$package" 2>&1) || lintian_status=$?
echo "$lintian_report"
check "lintian reports no error and no warning" "" "$(echo "$lintian_report" | grep -E '^[EW]: ' || true)"
check "lintian passes the package" 0 "$lintian_status"

report

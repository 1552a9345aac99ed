# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by what runs gnomone.exe under Wine: the Windows build's tests, the
# installer's test and the benchmark.

# use_wine_prefix DIR: has Wine keep its settings in DIR, making it unless it
# is there, and returns once Wine's server has ended. Wine offers to download
# no .NET or HTML engine and hands no shortcut on to the desktop
# (winemenubuilder), which would write into the real home; it draws the
# frames itself, as Windows does, with the faces that Windows programs
# expect, which Debian's Wine does not look for where fonts-wine puts them.
use_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        env -u DISPLAY wineboot --init >/dev/null 2>&1
        env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    fi
    cp /usr/share/wine/fonts/{tahoma,tahomabd,ms_sans_serif,marlett}.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver --wait
}

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Reads the manifest back from gnomone.exe, as Windows finds it there, and
# checks what it declares: the user's own rights, Windows 10 and 11, each
# monitor's own DPI, and the common controls of the current look. Each
# declaration counts only in its own namespace, where Windows looks for it.
# Usage: windows_manifest.sh GNOMONE_EXE EMBEDDED_MANIFEST_EXE
set -euo pipefail
program=$1
embedded_manifest=$2
source "$(dirname "$0")/checks.sh"

manifest=$(mktemp)
trap 'rm -f "$manifest"' EXIT
wine "$embedded_manifest" "$program" >"$manifest"

# value XPATH: what XPATH finds in the manifest, one value a line.
value() { xmllint --xpath "$1" "$manifest" 2>/dev/null | sed 's/^ *[a-zA-Z]*="\(.*\)"$/\1/'; }

asm_v3=urn:schemas-microsoft-com:asm.v3
compatibility=urn:schemas-microsoft-com:compatibility.v1
settings_2005=http://schemas.microsoft.com/SMI/2005/WindowsSettings
settings_2016=http://schemas.microsoft.com/SMI/2016/WindowsSettings
# element NAME NAMESPACE: an XPath step to the element of that name there.
element() { echo "*[local-name()='$1' and namespace-uri()='$2']"; }
common_controls="//$(element dependency urn:schemas-microsoft-com:asm.v1)/*/*[local-name()='assemblyIdentity' and @name='Microsoft.Windows.Common-Controls']"

check "the manifest is well formed" yes "$(xmllint --noout "$manifest" && echo yes)"
while IFS='|' read -r what xpath expected; do
    check "$what" "$expected" "$(value "$xpath")"
done <<EOF_CASES
runs with the user's own rights|//$(element trustInfo $asm_v3)//$(element requestedExecutionLevel $asm_v3)/@level|asInvoker
supports Windows 10 and 11 alone|//$(element compatibility $compatibility)/*/$(element supportedOS $compatibility)/@Id|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
aware of each monitor's DPI, version 2|string(//$(element windowsSettings $asm_v3)/$(element dpiAwareness $settings_2016))|PerMonitorV2
aware of each monitor's DPI, for older readers|string(//$(element windowsSettings $asm_v3)/$(element dpiAware $settings_2005))|true/pm
common controls version|$common_controls/@version|6.0.0.0
common controls from Microsoft|$common_controls/@publicKeyToken|6595b64144ccf1df
EOF_CASES

report

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Validates the desktop entry and the AppStream metadata as the build made
# them, before anything is installed; any hint, warning or error fails.
# Usage: validate_metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
source "$(dirname "$0")/../app/checks.sh"

desktop_report=$(desktop-file-validate "$1" 2>&1) || true
check "desktop entry has nothing to report" "" "$desktop_report"

metainfo_report=$(appstreamcli validate --no-net --pedantic --no-color "$2" 2>&1) || true
echo "$metainfo_report"
# The author is named by AppStream 1.0's developer tag, which earlier
# validators (Debian 12's 0.16) do not know yet, and only report.
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
unknown_to_validator='^$'
if dpkg --compare-versions "$appstream_version" lt 1.0; then
    unknown_to_validator='^I: [^ ]+: unknown-tag developer$'
fi
check "metainfo validates with nothing to report" "" \
    "$(echo "$metainfo_report" | grep -E '^[EWIP]:' | grep -Ev "$unknown_to_validator" || true)"
check "metainfo validation succeeds" "yes" "$(echo "$metainfo_report" | grep -q 'Validation was successful' && echo yes || echo no)"

report

#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata as the build made
# them, before anything is installed; any hint, warning or error fails.
# Usage: validate_metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
source "$(dirname "$0")/../app/checks.sh"

desktop_report=$(desktop-file-validate "$1" 2>&1) || true
check "desktop entry has nothing to report" "" "$desktop_report"

metainfo_report=$(appstreamcli validate --no-net --pedantic --no-color "$2" 2>&1) || true
check "metainfo validates with nothing to report" "" "$(echo "$metainfo_report" | grep -E '^[EWIP]:' || true)"
check "metainfo validation succeeds" "yes" "$(echo "$metainfo_report" | grep -q 'Validation was successful' && echo yes || echo no)"

report

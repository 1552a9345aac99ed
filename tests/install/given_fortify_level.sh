#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Builds the reckoning, warnings as errors, with the C library's fortify
# level already set in the flags, as Ubuntu's compiler sets it of itself:
# the build must keep that level rather than define it a second time.
# Usage: given_fortify_level.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$(dirname "$0")/../app/checks.sh"

build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
CXXFLAGS=-D_FORTIFY_SOURCE=3 cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DGNOMONE_WARNINGS_AS_ERRORS=ON -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
status=0
cmake --build "$build" --target reckoning || status=$?
check "the build passes with warnings as errors" 0 "$status"
check "the compile lines define no fortify level of their own" "" \
    "$(grep -o -- '-D_FORTIFY_SOURCE=[0-9]' "$build/compile_commands.json" | grep -vx -- '-D_FORTIFY_SOURCE=3' || true)"

report

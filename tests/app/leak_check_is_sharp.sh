#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Runs the window test under valgrind, with the suppressions of the leak
# check, on a build of the program that leaks a string and a block of its
# own, and checks that valgrind fails it and names both leaks.
# Usage: leak_check_is_sharp.sh SUPPRESSIONS LEAK_PROBE
set -euo pipefail
suppressions=$1
probe=$2
here=$(dirname "$0")
source "$here/checks.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

outcome=passed
bash "$here/window_on_x_server.sh" "$(mktemp -d)" valgrind --leak-check=full --error-exitcode=1 \
    --child-silent-after-fork=yes --log-file="$log" --suppressions="$suppressions" "$probe" >/dev/null 2>&1 ||
    outcome=failed

# Prints the kind of each leak record whose stack passes through $1.
kinds_through() {
    awk -v frame="$1" '
        / are (definitely|indirectly|possibly) lost in loss record/ {
            match($0, /(definitely|indirectly|possibly) lost/); kind = substr($0, RSTART, RLENGTH); next }
        kind && index($0, frame) { print kind; kind = "" }
        /^==[0-9]+== $/ { kind = "" }' "$log" | sort -u | paste -sd,
}

check "the window test fails on the leaking build" failed "$outcome"
check "the lost string is reported" "definitely lost" "$(kinds_through LeakAString)"
check "the block reached only from inside is reported" "possibly lost" "$(kinds_through LeakABlockReachedOnlyFromInside)"
report

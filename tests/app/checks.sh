# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by the end-to-end tests: counts and reports what they check.

passes=0
failures=0

# check DESCRIPTION EXPECTED ACTUAL
check() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
        passes=$((passes + 1))
    else
        echo "FAILED: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

# Prints the tally and fails when anything failed.
report() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# checked_in LOG COMMAND...: runs COMMAND, which makes checks, in a subshell
# with its output in LOG, then adds the checks that it logged to the tally and
# shows them. A subshell that stopped before its end, at an exit (as
# start_program's, when no window shows) or at a command that failed, has
# failed too: the checks after that point were never made.
checked_in_end='checked_in: the subshell ran to its end'
checked_in() {
    local log=$1 status
    shift
    # Not on the left of || or &&, where bash would keep set -e from
    # stopping the subshell at a command that failed.
    set +e
    (
        set -e
        "$@"
        echo "$checked_in_end"
    ) >"$log" 2>&1
    status=$?
    set -e
    cat "$log"
    passes=$((passes + $(grep -c '^ok: ' "$log" || true)))
    failures=$((failures + $(grep -c '^FAILED: ' "$log" || true)))
    if ! grep -qxF "$checked_in_end" "$log"; then
        echo "FAILED: $*: stopped before its end, with status $status"
        failures=$((failures + 1))
    fi
}

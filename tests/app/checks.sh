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

# Adds the checks that a subshell logged to $1 to the tally, and shows them.
tally_from() {
    cat "$1"
    passes=$((passes + $(grep -c '^ok: ' "$1" || true)))
    failures=$((failures + $(grep -c '^FAILED: ' "$1" || true)))
    # A subshell that died before it checked anything has failed too.
    grep -q '^ok: \|^FAILED: ' "$1" || failures=$((failures + 1))
}

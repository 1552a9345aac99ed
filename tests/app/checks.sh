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

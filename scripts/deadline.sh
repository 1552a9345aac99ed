# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by the scripts and the end-to-end tests: deadlines by the system
# clock, which a busy machine cannot stretch as it stretches a count of
# sleeps.

# deadline_in SECONDS: prints the time, in microseconds by the system clock,
# that is SECONDS from now; before tells whether it has come.
deadline_in() { echo $((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000)); }

# before DEADLINE: succeeds while the clock has not reached DEADLINE.
before() { [ "${EPOCHREALTIME//[!0-9]/}" -lt "$1" ]; }

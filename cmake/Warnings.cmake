# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Every target of ours links this; the test command turns warnings into errors.
option(GNOMONE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(gnomone_warnings INTERFACE)
target_compile_options(gnomone_warnings INTERFACE
    -Wall -Wextra -Wpedantic
    $<$<BOOL:${GNOMONE_WARNINGS_AS_ERRORS}>:-Werror>
)

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

include_guard(GLOBAL)

# configure_gzipped(TEMPLATE OUTPUT) fills in TEMPLATE's @VARIABLES@ as
# configure_file does and compresses the result to OUTPUT.gz, both in the
# current build directory. Debian asks for manual pages and changelogs
# compressed at gzip's best, and without gzip's time stamp the same sources
# make the same file.
function(configure_gzipped template output)
    configure_file(${template} ${output} @ONLY)
    execute_process(COMMAND gzip -9n --keep --force ${CMAKE_CURRENT_BINARY_DIR}/${output}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

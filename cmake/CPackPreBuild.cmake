# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Run by CPack on the files that it has installed for a package, before it
# packs them, so that the same sources make the same package, as
# reproducible-builds.org asks.

# The files are dated by SOURCE_DATE_EPOCH where the builder sets it, and
# otherwise by the last commit, not by the clock.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_GNOMONE_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE last_commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
        set(ENV{SOURCE_DATE_EPOCH} ${last_commit})
    endif()
endif()

# The folders that the install made took their modes from the umask of
# whoever builds; they get the modes that Debian gives every folder.
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Run by CPack on the packages that it has made: a .deb is an ar archive whose
# three members CPack writes with the modes that the umask gave their files.
# dpkg-deb writes each as 100644, and so does this, so that the same sources
# make the same package under any umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE ${package} size)
    # Past the archive's 8-byte signature, each member has a 60-byte header,
    # with its mode at 40 and its size at 48, and then its data, padded to an
    # even length.
    set(header 8)
    while(header LESS size)
        file(READ ${package} member_size OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${member_size}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode "${header} + 40")
        execute_process(COMMAND printf "100644  "
            COMMAND dd of=${package} bs=1 seek=${mode} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + (${member_size} + 1) / 2 * 2")
    endwhile()
endforeach()

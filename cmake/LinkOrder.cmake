# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# At start the dynamic linker looks each symbol up in a program's libraries
# in the order that the program names them, and nearly every lookup is for
# Qt's core or the C++ and C libraries. Named first, they spare each lookup a
# pass through the libraries that only the reckoning and the display units
# use (MPFR, GMP, Xlib, xcb, libwayland-client). The C library goes to the
# linker itself, since the compiler driver moves its own -lc to the end.
function(gnomone_link_core_libraries_first target)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE
            "LINKER:--push-state,--no-as-needed" "$<TARGET_LINKER_FILE:Qt6::Core>" -lstdc++ "LINKER:-lc"
            "LINKER:--pop-state"
        )
    endif()
endfunction()

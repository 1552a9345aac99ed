# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# The hardening that Debian builds its packages with (dpkg-buildflags with
# hardening=+all), for the Linux builds: a position-independent executable,
# the strong stack protector, fortified C library calls in optimised builds,
# relocations made read-only and bound at start, and, where the target has
# it, control-flow protection. A sanitized build has its own instrumentation
# instead.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR GNOMONE_SANITIZE)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

add_compile_options(-fstack-protector-strong)
# Control-flow protection is an x86 feature; other targets refuse the flag.
check_cxx_compiler_flag(-fcf-protection GNOMONE_HAS_CF_PROTECTION)
if(GNOMONE_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
endif()

# Fortified calls need the optimiser, which a Debug build goes without. Some
# compilers fortify optimised builds themselves (Ubuntu's GCC, at level 3),
# and so may the flags that a build is given; a second definition would be a
# warning, so the level is set only where nothing has set one.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles([[
#ifdef _FORTIFY_SOURCE
#error already fortified
#endif
int main() {}
]] GNOMONE_FORTIFY_UNSET)
unset(CMAKE_REQUIRED_FLAGS)
if(GNOMONE_FORTIFY_UNSET)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
endif()

add_link_options(-Wl,-z,relro -Wl,-z,now)

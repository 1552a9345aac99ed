# The hardening that Debian builds its packages with (dpkg-buildflags with
# hardening=+all), for the optimised Linux builds that are installed and
# packaged: a position-independent executable, the strong stack protector,
# fortified C library calls, relocations made read-only and bound at start,
# and, beyond Debian 12's defaults, control-flow protection. A sanitized
# build has its own instrumentation instead.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR GNOMONE_SANITIZE)
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

# Fortified calls need the optimiser, which a Debug build goes without.
add_compile_options(-fstack-protector-strong -fcf-protection
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# A build with this on runs the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report.
option(GNOMONE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GNOMONE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

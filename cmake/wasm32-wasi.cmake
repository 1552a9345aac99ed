# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Compiling for WebAssembly (wasm32-wasi) with Debian's clang, wasi-libc and
# LLVM's C++ library for that target, which Debian installs under /usr. The
# LLVM version is the one that Debian 12 and 13 both have, in one file that
# the scripts read too. CMake 3.25 has no platform file for WASI; none of its
# settings are needed.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/wasm-llvm-version llvm_version)
set(CMAKE_C_COMPILER clang-${llvm_version})
set(CMAKE_CXX_COMPILER clang++-${llvm_version})
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-${llvm_version})
set(CMAKE_RANLIB llvm-ranlib-${llvm_version})
set(CMAKE_SYSROOT /usr)
# clang looks for the C++ headers of the target where Debian does not put them.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES /usr/include/wasm32-wasi/c++/v1)
# LLVM's C++ runtime for WASI has no exceptions; what would throw aborts.
# The flag comes after all others, so that no project's own -fexceptions
# (GoogleTest's) asks for them.
set(CMAKE_CXX_COMPILE_OBJECT "<CMAKE_CXX_COMPILER> <DEFINES> <INCLUDES> <FLAGS> -fno-exceptions -o <OBJECT> -c <SOURCE>")
# clang runs Binaryen's wasm-opt after each link at -O1 or above wherever
# one is installed, and it fails on a stripped module, whose record of its
# features is gone. clang 19 has no option against that (clang 20 has
# --no-wasm-opt); a last -O0 on the link, which compiles nothing, stops it.
# The web module is optimized on purpose instead (web/CMakeLists.txt).
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> -O0 <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
# GMP raises a signal on a division by zero, which wasi-libc emulates; the
# wasi-libc of Debian 13 refuses <signal.h>, which GoogleTest includes,
# unless the emulation is asked for.
set(CMAKE_CXX_STANDARD_LIBRARIES "-lwasi-emulated-signal")
set(CMAKE_CXX_FLAGS_INIT -D_WASI_EMULATED_SIGNAL)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread and QThread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NOTENSPIEGEL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NOTENSPIEGEL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NOTENSPIEGEL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${NOTENSPIEGEL_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NOTENSPIEGEL_MINGW})
# Tools run on this machine; libraries, headers and packages come only from the Windows side.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The libraries built for Windows (Qt, libjpeg, libpng) count as part of that side.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

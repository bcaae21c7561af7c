# Cross build of the Windows programs (64-bit console executables) with MinGW-w64's g++:
#
#     cmake -S . -B build-windows --toolchain cmake/x86_64-w64-mingw32.cmake
#
# The executables are linked statically: they need no DLL beyond those of Windows itself.
# Tests run them under wine when it is installed (the emulator below).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SIXBYTE_MINGW_PREFIX x86_64-w64-mingw32)
# Debian has a compiler for each of two thread models, -posix and -win32. The programs have
# no threads, but GoogleTest (tests/windows) needs std::mutex, which GCC 12 has only in the
# posix model; its thread library is linked statically like the rest. The C compiler serves
# GoogleTest's build.
find_program(CMAKE_CXX_COMPILER NAMES ${SIXBYTE_MINGW_PREFIX}-g++-posix ${SIXBYTE_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${SIXBYTE_MINGW_PREFIX}-gcc-posix ${SIXBYTE_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${SIXBYTE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SIXBYTE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the executables' headers, so that a build gives the same bytes each time;
# a Release build is stripped (scripts/windows-release.sh).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Debian's wine64 loader runs 64-bit programs without the 32-bit half of wine; the wine
# script in PATH would insist on it.
find_program(SIXBYTE_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(SIXBYTE_WINE NAMES wine64 wine)
if(SIXBYTE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SIXBYTE_WINE})
endif()

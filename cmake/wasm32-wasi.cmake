# Build of the programs as WASI command modules (WebAssembly, 32-bit) with Debian's clang,
# wasi-libc, libc++ for wasm32 and compiler-rt's builtins for wasm32
# (scripts/install-tools.sh wasm):
#
#     cmake -S . -B build-wasm --toolchain cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release
#
# gives build-wasm/bin/zerofind.wasm and the others. Debian's clang finds the wasm32-wasi
# headers and libraries under /usr by itself. The tests run every golden case under Node's
# WASI (tests/wasi); the web page (web/) loads the same modules.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake 3.25 has no platform file for WASI; cmake/Platform/WASI.cmake is this project's.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(SIXBYTE_WASI_TARGET wasm32-wasi)
find_program(CMAKE_CXX_COMPILER NAMES clang++ clang++-14 REQUIRED)
find_program(CMAKE_C_COMPILER NAMES clang clang-14)
set(CMAKE_CXX_COMPILER_TARGET ${SIXBYTE_WASI_TARGET})
set(CMAKE_C_COMPILER_TARGET ${SIXBYTE_WASI_TARGET})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# WASI's C++ library is built without exceptions. The formula engine recurses as deep as its
# nesting limit: wasm-ld's default stack of 64 KiB is too small for that, 1 MiB is plenty.
# A Release module is stripped of its names and debugging sections (it is what the page
# downloads).
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,stack-size=1048576")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Wl,--strip-all")

# Node runs a module under its WASI (tests/golden/wasi_run.mjs): no emulator in CMake's
# sense, since a module is not run by naming it; tests/wasi adds the Node runner itself.

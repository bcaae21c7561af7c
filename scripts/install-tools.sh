#!/usr/bin/env bash
# Makes sure that the tools for one command are there, and installs the missing ones on
# Debian and Ubuntu (as root, with apt-get). Elsewhere it names what to install and fails.
#
#   scripts/install-tools.sh build   a C++20 compiler, make and CMake (examples.sh, a build
#                                    without tests)
#   scripts/install-tools.sh test    also GoogleTest (a build with tests, check.sh --quick)
#   scripts/install-tools.sh check   also clang++ and its libFuzzer runtime, clang-format and
#                                    clang-tidy (check.sh)
#   scripts/install-tools.sh bench   test's tools and Google Benchmark (the benchmarks)
#   scripts/install-tools.sh arm64   check's tools, the cross compiler for 64-bit ARM, qemu-user
#                                    and the GoogleTest sources (scripts/arm64-check.sh)
#   scripts/install-tools.sh lint    test's tools, clang++, clang-format and clang-tidy
#                                    (scripts/lint.sh)
#   scripts/install-tools.sh windows test's tools, MinGW-w64's g++ (posix thread model, for
#                                    GoogleTest), wine64 and the GoogleTest sources (the
#                                    Windows build and its tests, check.sh's windows section),
#                                    groff and zip (scripts/windows-release.sh)
#   scripts/install-tools.sh wasm    build's tools, clang++ and wasm-ld, wasi-libc, libc++ and
#                                    compiler-rt for wasm32 (the WASI build,
#                                    cmake/wasm32-wasi.cmake), Node (its tests)
#   scripts/install-tools.sh web     wasm's tools, npm, chromium and groff (scripts/web.sh,
#                                    the browser tests, check.sh's web section)
#
# Does nothing when all are there. groff, for the test that renders the manual pages, is
# optional: that test is skipped without it.
set -euo pipefail

level=${1:-}
case $level in
build | test | check | bench | arm64 | lint | windows | wasm | web) ;;
*)
  echo "usage: scripts/install-tools.sh build|test|check|bench|arm64|lint|windows|wasm|web" >&2
  exit 2
  ;;
esac

# Each missing tool adds its Debian/Ubuntu package and a description for other systems.
packages=()
descriptions=()
need() {
  packages+=("$1")
  descriptions+=("$2")
}

# HEADER: whether a library's header is where the compiler looks by default.
has_header() {
  local dir
  for dir in /usr/include /usr/local/include; do
    [ -f "$dir/$1" ] && return 0
  done
  return 1
}

# The package of clang's libFuzzer runtime: its own package from clang 15 on (and for 14 on
# Debian 12), part of libclang-common before that (Ubuntu 22.04).
fuzzer_runtime_package() {
  local version
  version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
  if apt-cache show "libclang-rt-$version-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$version-dev"
  else
    echo "libclang-common-$version-dev"
  fi
}

has_fuzzer_runtime() {
  local runtime
  runtime=$(clang++ -print-file-name="libclang_rt.fuzzer-$(uname -m).a" 2>/dev/null) || return 1
  [ -f "$runtime" ]
}

# Whether clang++ links a C++ program for wasm32-wasi: wasi-libc, libc++ and compiler-rt's
# builtins for wasm32, and wasm-ld.
has_wasm_file() {
  local path
  path=$(clang++ --target=wasm32-wasi "$1" 2>/dev/null) || return 1
  [ -f "$path" ]
}

find_missing() {
  packages=()
  descriptions=()
  command -v g++ >/dev/null 2>&1 || command -v c++ >/dev/null 2>&1 \
    || need g++ "a C++20 compiler (g++ 12 or clang++ 14, or newer)"
  command -v make >/dev/null 2>&1 || need make "make"
  command -v cmake >/dev/null 2>&1 || need cmake "CMake 3.20 or newer"
  if [ "$level" = wasm ] || [ "$level" = web ]; then
    if ! command -v clang++ >/dev/null 2>&1; then
      need clang "clang++ 14 or newer"
    else
      has_wasm_file -print-file-name=libc.a || need wasi-libc "wasi-libc (the C library for WASI)"
      has_wasm_file -print-file-name=libc++.a || need libc++-dev-wasm32 "libc++ for wasm32-wasi"
      has_wasm_file -print-libgcc-file-name \
        || need libclang-rt-dev-wasm32 "compiler-rt's builtins for wasm32 (libclang_rt.builtins-wasm32.a)"
    fi
    command -v wasm-ld >/dev/null 2>&1 || need lld "wasm-ld (lld)"
    command -v node >/dev/null 2>&1 || need nodejs "Node.js 20 or newer"
  fi
  if [ "$level" = web ]; then
    command -v npm >/dev/null 2>&1 || need npm "npm"
    command -v chromium >/dev/null 2>&1 || need chromium "Chromium (the browser tests run it headless)"
    command -v groff >/dev/null 2>&1 || need groff "groff (the manual pages as HTML)"
  fi
  if [ "$level" != build ] && [ "$level" != wasm ] && [ "$level" != web ]; then
    has_header gtest/gtest.h || need libgtest-dev "GoogleTest (headers, libraries and its CMake package)"
  fi
  if [ "$level" = arm64 ]; then
    command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 \
      || need g++-aarch64-linux-gnu "the cross compiler aarch64-linux-gnu-g++"
    command -v qemu-aarch64 >/dev/null 2>&1 || need qemu-user "qemu-aarch64 (qemu-user)"
    [ -f /usr/src/googletest/CMakeLists.txt ] \
      || need googletest "the GoogleTest sources in /usr/src/googletest"
  fi
  if [ "$level" = windows ]; then
    command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 \
      || need g++-mingw-w64-x86-64-posix "MinGW-w64's x86_64-w64-mingw32-g++-posix"
    [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null 2>&1 || need wine64 "wine64"
    [ -f /usr/src/googletest/CMakeLists.txt ] \
      || need googletest "the GoogleTest sources in /usr/src/googletest"
    command -v groff >/dev/null 2>&1 || need groff "groff"
    command -v zip >/dev/null 2>&1 || need zip "zip"
  fi
  if [ "$level" = bench ]; then
    has_header benchmark/benchmark.h || need libbenchmark-dev "Google Benchmark (headers, libraries and its CMake package)"
  fi
  if [ "$level" = lint ] || [ "$level" = check ] || [ "$level" = arm64 ]; then
    command -v clang++ >/dev/null 2>&1 || need clang "clang++ 14 or newer"
    command -v clang-format >/dev/null 2>&1 || need clang-format "clang-format 14 or newer"
    command -v clang-tidy >/dev/null 2>&1 || need clang-tidy "clang-tidy 14 or newer"
  fi
  if [ "$level" = check ] || [ "$level" = arm64 ]; then
    if ! command -v clang++ >/dev/null 2>&1; then
      need clang "clang++ 14 or newer"
    elif ! has_fuzzer_runtime; then
      if command -v apt-cache >/dev/null 2>&1; then
        need "$(fuzzer_runtime_package)" "the libFuzzer runtime of clang++"
      else
        need libfuzzer "the libFuzzer runtime of clang++"
      fi
    fi
  fi
}

debian_like() {
  [ -r /etc/os-release ] && command -v apt-get >/dev/null 2>&1 || return 1
  local id id_like
  id=$(. /etc/os-release && echo "${ID:-}")
  id_like=$(. /etc/os-release && echo "${ID_LIKE:-}")
  [[ " $id $id_like " == *" debian "* || " $id $id_like " == *" ubuntu "* ]]
}

# clang's runtime can only be looked for once clang is there, hence up to two rounds.
for round in 1 2; do
  find_missing
  [ ${#packages[@]} -eq 0 ] && exit 0
  if ! debian_like; then
    echo "Missing for '$level':" >&2
    printf '  - %s\n' "${descriptions[@]}" >&2
    echo "Install them with your system's package manager, then run this again." >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${packages[*]}" >&2
    echo "Install them as root: apt-get install ${packages[*]}" >&2
    exit 1
  fi
  echo "installing ${packages[*]}"
  [ "$round" -eq 1 ] && apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}"
done
find_missing
if [ ${#packages[@]} -ne 0 ]; then
  echo "Still missing after installing: ${descriptions[*]}" >&2
  exit 1
fi

#!/usr/bin/env bash
# Makes sure that the tools for one command are there, and installs the missing ones on
# Debian and Ubuntu (as root, with apt-get). Elsewhere it names what to install and fails.
#
#   scripts/install-tools.sh build    a C++20 compiler, make and CMake (examples.sh, a build
#                                     without tests)
#   scripts/install-tools.sh test     also GoogleTest, groff and pkg-config (a build with
#                                     tests, check.sh --quick and the sections sanitizers and
#                                     release)
#   scripts/install-tools.sh clang    test's tools and clang++ (check.sh's clang section)
#   scripts/install-tools.sh fuzz     clang's tools and clang's libFuzzer runtime
#                                     (tests/fuzz/run.sh, check.sh's fuzz section)
#   scripts/install-tools.sh lint     test's tools, clang++, clang-format and clang-tidy
#                                     (scripts/lint.sh)
#   scripts/install-tools.sh bench    test's tools and Google Benchmark (the benchmarks)
#   scripts/install-tools.sh arm64    test's tools, the cross compiler for 64-bit ARM,
#                                     qemu-user and the GoogleTest sources
#                                     (scripts/arm64-check.sh)
#   scripts/install-tools.sh windows  test's tools, MinGW-w64's g++ (posix thread model, for
#                                     GoogleTest), wine64, the GoogleTest sources and zip
#                                     (the Windows build and its tests,
#                                     scripts/windows-release.sh)
#   scripts/install-tools.sh packages the tools to build the Linux release and test it: the
#                                     cross compiler for 64-bit ARM and qemu-user, dpkg-dev,
#                                     lintian, git, file, man-db, groff and pkg-config
#                                     (scripts/linux-release.sh, check.sh's packages section)
#   scripts/install-tools.sh wasm     build's tools, clang++ and wasm-ld, wasi-libc, libc++ and
#                                     compiler-rt for wasm32 (the WASI build,
#                                     cmake/wasm32-wasi.cmake), Node (its tests)
#   scripts/install-tools.sh web      wasm's tools, npm, chromium and groff (scripts/web.sh,
#                                     the browser tests, check.sh's web section)
#   scripts/install-tools.sh check    every tool of the full check (all but bench)
#
# Does nothing when all are there.
set -euo pipefail

# Each level is a list of parts (a part is a few tools, below).
level=${1:-}
case $level in
build) parts=() ;;
test) parts=(gtest groff pkgconfig) ;;
clang) parts=(gtest groff pkgconfig clang) ;;
fuzz) parts=(gtest groff pkgconfig clang fuzzer) ;;
lint) parts=(gtest groff pkgconfig clang lint) ;;
bench) parts=(gtest groff pkgconfig benchmark) ;;
arm64) parts=(gtest groff pkgconfig arm64 gtest_sources) ;;
windows) parts=(gtest groff pkgconfig windows gtest_sources) ;;
packages) parts=(groff pkgconfig arm64 packages) ;;
wasm) parts=(wasm) ;;
web) parts=(groff wasm web) ;;
check) parts=(gtest groff pkgconfig clang fuzzer lint arm64 gtest_sources windows packages wasm web) ;;
*)
  echo "usage: scripts/install-tools.sh build|test|clang|fuzz|lint|bench|arm64|windows|packages|wasm|web|check" >&2
  exit 2
  ;;
esac
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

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
  if wants wasm; then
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
  if wants web; then
    command -v npm >/dev/null 2>&1 || need npm "npm"
    command -v chromium >/dev/null 2>&1 || need chromium "Chromium (the browser tests run it headless)"
    # The page's manual pages are groff's HTML, which groff-base lacks.
    [ -e /usr/share/groff/current/font/devhtml/DESC ] || need groff "groff with its HTML output"
  fi
  if wants gtest; then
    has_header gtest/gtest.h || need libgtest-dev "GoogleTest (headers, libraries and its CMake package)"
  fi
  if wants groff; then
    command -v groff >/dev/null 2>&1 || need groff "groff"
  fi
  if wants pkgconfig; then
    # The install test builds the consumer with pkg-config's flags (sixbyte.pc).
    command -v pkg-config >/dev/null 2>&1 || need pkgconf "pkg-config"
  fi
  if wants clang; then
    command -v clang++ >/dev/null 2>&1 || need clang "clang++ 14 or newer"
  fi
  if wants fuzzer && command -v clang++ >/dev/null 2>&1 && ! has_fuzzer_runtime; then
    if command -v apt-cache >/dev/null 2>&1; then
      need "$(fuzzer_runtime_package)" "the libFuzzer runtime of clang++"
    else
      need libfuzzer "the libFuzzer runtime of clang++"
    fi
  fi
  if wants lint; then
    command -v clang-format >/dev/null 2>&1 || need clang-format "clang-format 14 or newer"
    command -v clang-tidy >/dev/null 2>&1 || need clang-tidy "clang-tidy 14 or newer"
  fi
  if wants benchmark; then
    has_header benchmark/benchmark.h || need libbenchmark-dev "Google Benchmark (headers, libraries and its CMake package)"
  fi
  if wants arm64; then
    command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 \
      || need g++-aarch64-linux-gnu "the cross compiler aarch64-linux-gnu-g++"
    command -v qemu-aarch64 >/dev/null 2>&1 || need qemu-user "qemu-aarch64 (qemu-user)"
  fi
  if wants gtest_sources; then
    [ -f /usr/src/googletest/CMakeLists.txt ] \
      || need googletest "the GoogleTest sources in /usr/src/googletest"
  fi
  if wants windows; then
    command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 \
      || need g++-mingw-w64-x86-64-posix "MinGW-w64's x86_64-w64-mingw32-g++-posix"
    [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null 2>&1 || need wine64 "wine64"
    command -v zip >/dev/null 2>&1 || need zip "zip"
  fi
  if wants packages; then
    command -v dpkg-shlibdeps >/dev/null 2>&1 || need dpkg-dev "dpkg-dev (dpkg-buildflags, dpkg-shlibdeps)"
    command -v lintian >/dev/null 2>&1 || need lintian "lintian"
    command -v git >/dev/null 2>&1 || need git "git"
    command -v file >/dev/null 2>&1 || need file "file"
    command -v man >/dev/null 2>&1 || need man-db "man (man-db)"
    command -v readelf >/dev/null 2>&1 || need binutils "readelf (binutils)"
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

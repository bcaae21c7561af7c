#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-check/
# and runs every test: the unit tests and the golden-output cases. Exits non-zero when
# the build or any test fails.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-tools.sh
# Readable diffs of the golden cases (CR and bytes above 127 made visible).
git config diff.golden.textconv tests/golden/show.sh 2>/dev/null || true
cmake -S . -B build-check -DSIXBYTE_SANITIZE=ON
cmake --build build-check -j2
ctest --test-dir build-check --output-on-failure -j2
# The libFuzzer targets, built with clang++ in build-fuzz/, 60 seconds each from their seeds.
tests/fuzz/run.sh 60

# 64-bit ARM: the programs and unit tests cross-built and run under qemu-aarch64, the golden
# cases and usage examples compared byte for byte with this machine's build. Runs only where
# the cross tools are installed (scripts/install-tools.sh arm64).
if command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64 >/dev/null; then
  scripts/arm64-check.sh build-check/bin
else
  echo "64-bit ARM check skipped: aarch64-linux-gnu-g++ or qemu-aarch64 is missing"
fi

# Windows: the programs cross-built with MinGW-w64 in build-windows/ and every golden case,
# the Windows cases (Ctrl+Break), the fault groups and the unit tests run under wine (about
# 10 seconds once built). Runs only where the tools are installed (scripts/install-tools.sh
# windows).
if command -v x86_64-w64-mingw32-g++-posix >/dev/null && { [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null; }; then
  cmake -S . -B build-windows --toolchain cmake/x86_64-w64-mingw32.cmake
  cmake --build build-windows -j2
  ctest --test-dir build-windows --output-on-failure -j2
else
  echo "Windows check skipped: x86_64-w64-mingw32-g++-posix or wine64 is missing"
fi

#!/usr/bin/env bash
# Builds the programs (cmake/programs.cmake) and the unit tests for 64-bit ARM Linux in build-arm64/ (cross
# compiler g++-aarch64-linux-gnu, static linking, cmake/aarch64-linux-gnu.cmake) and runs
# them under qemu-aarch64 (qemu-user):
# - the unit tests, among them the tables of hard cases of the elementary functions;
# - every golden case (tests/golden/**.case), through the golden runner built for this
#   machine, so the ARM programs must print the bytes the cases hold;
# - the usage example of each program (its golden case whose comment begins "The usage
#   example") and a few longer runs, whose bytes and exit codes must equal those of the
#   programs built for this machine (given as the first argument, a bin/ folder; without
#   it they are built in build-arm64/host/).
# Exits non-zero on any difference. Needs the packages g++-aarch64-linux-gnu, qemu-user and
# googletest (scripts/install-tools.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "arm64-check: $tool is missing" >&2; exit 1; }
done

build=build-arm64
mapfile -t programs < <(cmake -P cmake/programs.cmake)
# Release: the optimised programs that users get (and the quickest build of the unit tests).
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target "${programs[@]}" unit_tests

host_bin=${1:-}
if [ -z "$host_bin" ]; then
  cmake -S . -B "$build/host" -DSIXBYTE_TESTS=ON >/dev/null
  cmake --build "$build/host" -j2 --target "${programs[@]}" golden_runner
  host_bin=$build/host/bin
fi
host_bin=$(cd "$host_bin" && pwd)

echo "== unit tests under qemu-aarch64"
qemu-aarch64 "$build/bin/unit_tests" --gtest_brief=1

# The golden runner starts a program by its path: a wrapper runs the ARM program under qemu.
wrappers=$build/qemu
mkdir -p "$wrappers"
for program in "${programs[@]}"; do
  printf '#!/bin/sh\nexec qemu-aarch64 %s "$@"\n' "$(pwd)/$build/bin/$program" >"$wrappers/$program"
  chmod +x "$wrappers/$program"
done

echo "== golden cases under qemu-aarch64"
failed=0
count=0
for case_file in tests/golden/*/*.case; do
  program=$(basename "$(dirname "$case_file")")
  count=$((count + 1))
  if ! "$host_bin/golden_runner" "$wrappers/$program" "$case_file" >"$build/golden.log" 2>&1; then
    echo "FAILED: $case_file"
    cat "$build/golden.log"
    failed=$((failed + 1))
  fi
done
echo "$((count - failed)) of $count golden cases give the same bytes on ARM"

echo "== usage examples, x86-64 against ARM"
examples=()
for program in "${programs[@]}"; do
  case_file=$(grep -l '^# The usage example' "tests/golden/$program/"*.case | head -1)
  examples+=("$program $(sed -n 's/^args: //p' "$case_file")")
done
examples+=(
  "areacalc sin(x)*arctan(x)+ep(x/10)-sqrt(x) 0 30 1000 -1"
  "zerofind cos(x)-x/ln(x+2) 0 2 -1"
  "curveplot sin(x)/cos(x)+sqrt(x)-ln(x) -3 7 700 -1"
)
for example in "${examples[@]}"; do
  read -r -a words <<<"$example"
  native=0 arm=0
  "$host_bin/${words[0]}" "${words[@]:1}" >"$build/native.out" || native=$?
  "$wrappers/${words[0]}" "${words[@]:1}" >"$build/arm.out" || arm=$?
  if [ "$native" != "$arm" ] || ! cmp -s "$build/native.out" "$build/arm.out"; then
    echo "FAILED: $example (exit codes $native and $arm)"
    diff <(od -c "$build/native.out") <(od -c "$build/arm.out") | head -20 || true
    failed=$((failed + 1))
  else
    echo "same bytes: $example"
  fi
done

[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The project's test command, also CI's (.ci/run). Exits non-zero when a build or a test fails.
#
#   ./check.sh              the full check: every section below, in order (docs/building.md has
#                           the times)
#   ./check.sh --quick      the edit loop: the sanitizers section only
#   ./check.sh SECTION...   the sections named, in the order given
#
# Each section first has scripts/install-tools.sh install the tools it needs (its level in
# the table below). A section whose tools cannot be had (not Debian or Ubuntu, not root)
# is SKIPPED, and the final summary names it; with CI set (CI=true) a skipped section
# fails the check.
#
# Sections (each builds in its own directory, with warnings as errors, and says how long it
# took and how much processor time it used):
#   sanitizers  g++ Debug with AddressSanitizer and UndefinedBehaviorSanitizer in build-check/;
#               everything, and every CTest test: unit, golden-output, terminal,
#               fault-injection and install tests
#   release     g++ Release build in build-release/ (the optimiser's view of the long-double
#               paths) of the programs, the golden runner and the unit tests; the unit tests
#               and the golden cases (ctest -L 'unit|golden')
#   clang       the same in a clang++ Debug build in build-clang/
#   arm64       the programs and unit tests cross-built (Release) for 64-bit ARM in
#               build-arm64/ and run under qemu-aarch64: unit tests, golden cases, usage
#               examples compared with build-check/'s (scripts/arm64-check.sh). It runs
#               beside the next section, its output in build-arm64.log, shown when it ends
#   windows     the programs, unit tests and test launcher cross-built (Release) with
#               MinGW-w64 in build-windows/ and run under wine: unit tests, every golden
#               case, the Windows cases (Ctrl+Break) and the fault groups that Windows has
#   fuzz        the libFuzzer targets in build-fuzz/: each replays its committed seeds
#               (-runs=0), then fuzzes for 10 seconds, two targets at a time
#   packages    scripts/linux-release.sh (the Debian packages and the static tarballs in
#               build-linux-release/), then tests/packages/artefacts.sh unpacks and tests
#               each of them
#   lint        scripts/lint.sh: the sources against .clang-format and .clang-tidy
#   web         the programs as WASI modules (cmake/wasm32-wasi.cmake) in build-wasm/, every
#               golden case under Node's WASI; the web page in build-web/site/ and its tests
#               in headless chromium (scripts/web.sh --test; screenshot and timings in
#               build-web/artefacts/). Its tools: scripts/install-tools.sh web
#
# The long fuzz run is its own command: tests/fuzz/run.sh 60 (seconds per target).
set -euo pipefail
cd "$(dirname "$0")"

# The sections in order, each with the level of scripts/install-tools.sh it needs.
section_table=(
  "sanitizers test"
  "release    test"
  "clang      clang"
  "arm64      arm64"
  "windows    windows"
  "fuzz       fuzz"
  "packages   packages"
  "lint       lint"
  "web        web"
)
all_sections=()
declare -A tool_level
for row in "${section_table[@]}"; do
  read -r name level <<<"$row"
  all_sections+=("$name")
  tool_level[$name]=$level
done
usage() {
  echo "usage: ./check.sh [--quick | SECTION...]   (sections: ${all_sections[*]})" >&2
  exit 2
}
case ${1:-} in
"")
  mode=full
  sections=("${all_sections[@]}")
  ;;
--quick)
  [ $# -eq 1 ] || usage
  mode=quick
  sections=(sanitizers)
  ;;
*)
  mode=sections
  sections=("$@")
  for section in "${sections[@]}"; do
    [[ " ${all_sections[*]} " == *" $section "* ]] || usage
  done
  ;;
esac

# Readable diffs of the golden cases (CR and bytes above 127 made visible).
git config diff.golden.textconv tests/golden/show.sh 2>/dev/null || true

# DIRECTORY CMAKE-ARGUMENT...: configures DIRECTORY with warnings as errors.
configure() {
  local directory=$1
  shift
  cmake -S . -B "$directory" -DSIXBYTE_WERROR=ON "$@" >/dev/null
}

# What the golden cases and the unit tests need (the programs are added below, read from
# cmake/programs.cmake once CMake is there), and their tests (ctest labels).
golden_and_unit=(golden_runner unit_tests)
# DIRECTORY CMAKE-ARGUMENT...: builds only those targets and runs only those tests.
build_and_test_golden_and_unit() {
  local directory=$1
  shift
  configure "$directory" "$@"
  cmake --build "$directory" -j2 --target "${golden_and_unit[@]}"
  ctest --test-dir "$directory" --output-on-failure -j2 --no-tests=error -L '^(unit|golden)$'
}

section_sanitizers() {
  configure build-check -DSIXBYTE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  cmake --build build-check -j2
  ctest --test-dir build-check --output-on-failure -j2 --no-tests=error
}
section_release() { build_and_test_golden_and_unit build-release -DCMAKE_BUILD_TYPE=Release; }
section_clang() {
  build_and_test_golden_and_unit build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
}
section_arm64() {
  # The usage examples are compared with the sanitizer build's programs, or with a host
  # build of arm64-check.sh's own when this run has no sanitizers section.
  if [ -d build-check/bin ] && [[ " ${runnable[*]} " == *" sanitizers "* ]]; then
    scripts/arm64-check.sh build-check/bin
  else
    scripts/arm64-check.sh
  fi
}
section_windows() {
  configure build-windows --toolchain cmake/x86_64-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Release
  cmake --build build-windows -j2
  # wine now and then fails to start a program (exit 1, no output, before the program runs);
  # a failing case gets a second run, so only a fault seen twice fails the check.
  ctest --test-dir build-windows --output-on-failure -j2 --no-tests=error --repeat until-pass:2
}
section_fuzz() {
  export SIXBYTE_WERROR=ON
  tests/fuzz/run.sh --replay
  tests/fuzz/run.sh 10
}
section_packages() {
  scripts/linux-release.sh
  # The golden runner, built for this machine, runs the unpacked programs' usage examples.
  cmake -S tests/host_tools -B build-packages -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-packages -j2 --target golden_runner
  tests/packages/artefacts.sh build-linux-release build-packages/golden_runner
}
section_lint() { scripts/lint.sh; }
section_web() {
  configure build-wasm --toolchain cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release
  cmake --build build-wasm -j2
  ctest --test-dir build-wasm --output-on-failure -j2 --no-tests=error
  scripts/web.sh --test
}

# The tools of each section, before any runs (so that no two install at once); a section
# whose tools cannot be had is skipped.
skipped=()
declare -A tools_ready
for section in "${sections[@]}"; do
  level=${tool_level[$section]}
  if [ -z "${tools_ready[$level]:-}" ]; then
    tools_ready[$level]=no
    scripts/install-tools.sh "$level" && tools_ready[$level]=yes
  fi
  if [ "${tools_ready[$level]}" != yes ]; then
    echo "=== $section SKIPPED: the tools of level $level are missing (above)"
    skipped+=("$section")
  fi
done
runnable=()
for section in "${sections[@]}"; do
  [[ " ${skipped[*]} " == *" $section "* ]] || runnable+=("$section")
done
mapfile -t programs < <(cmake -P cmake/programs.cmake)
golden_and_unit+=("${programs[@]}")

# PID: the processor time (user and system, in seconds) of that process's finished children.
cpu_seconds() {
  local stat fields
  stat=$(</proc/"$1"/stat)
  read -r -a fields <<<"${stat##*) }"
  # After the name: cutime and cstime are fields 16 and 17, in clock ticks.
  echo $(((fields[13] + fields[14]) / $(getconf CLK_TCK)))
}

# SECTION: runs it between its heading and the line with its times.
run_section() {
  local shell=$BASHPID started=$SECONDS cpu
  cpu=$(cpu_seconds "$shell")
  echo "=== $1"
  "section_$1"
  echo "=== $1 passed in $((SECONDS - started)) s (processor $(($(cpu_seconds "$shell") - cpu)) s)"
}

# The ARM section runs beside the next one (the Windows section): both builds share the two
# cores, and the tests under qemu and wine, which keep one core busy at most, fill the gaps.
# Its output goes to build-arm64.log and is shown when it ends.
beside_next=(arm64)
background_pid=
background_section=
# Waits for the section in the background and shows its output; fails if it failed.
join_background() {
  [ -n "$background_pid" ] || return 0
  local status=0
  wait "$background_pid" || status=$?
  background_pid=
  cat "build-$background_section.log"
  if [ "$status" -ne 0 ]; then
    echo "=== $background_section FAILED (its output is above and in build-$background_section.log)"
    return 1
  fi
}
# A failing section ends the check, but not before the one in the background is done.
trap 'join_background || true' EXIT

started=$SECONDS
count=${#runnable[@]}
for ((index = 0; index < count; index++)); do
  section=${runnable[index]}
  if [[ " ${beside_next[*]} " == *" $section "* ]] && [ $((index + 1)) -lt "$count" ]; then
    echo "=== $section runs beside ${runnable[index + 1]}; its output follows when it ends"
    background_section=$section
    (run_section "$section") >"build-$section.log" 2>&1 &
    background_pid=$!
    continue
  fi
  run_section "$section"
  join_background
done
trap - EXIT
times="in $((SECONDS - started)) s (processor $(cpu_seconds $$) s)"
if [ ${#skipped[@]} -eq 0 ]; then
  echo "=== check ($mode) passed $times: ${runnable[*]}"
  exit 0
fi
echo "=== check ($mode) $times: passed: ${runnable[*]:-none}; SKIPPED: ${skipped[*]}"
if [ -n "${CI:-}" ] && [ "$CI" != false ] && [ "$CI" != 0 ]; then
  echo "=== check FAILED: CI is set, and a skipped section is not a passed one"
  exit 1
fi

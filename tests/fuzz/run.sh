#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in build-fuzz/ (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them from the seeds in tests/fuzz/corpus/.
#
#   tests/fuzz/run.sh [seconds per target]   fuzz each target for a while (default 60, or
#                                            SIXBYTE_FUZZ_SECONDS): the long run
#   tests/fuzz/run.sh --replay               run each target once over its committed seeds
#                                            (libFuzzer's -runs=0), as check.sh does
#
# Two targets run at a time, each on one core. With SIXBYTE_WERROR=ON in the environment the
# build treats warnings as errors (check.sh).
# The inputs a run finds worth keeping go to build-fuzz/corpus/<target>/ (not committed) and
# are used again by the next run on the same machine. Each target's log is in
# build-fuzz/logs/; an input that crashes, hangs or breaks an invariant is saved in
# build-fuzz/findings/ and makes the script exit non-zero, after all targets have run.
set -euo pipefail
cd "$(dirname "$0")/../.."

replay=no
if [ "${1:-}" = --replay ]; then
  replay=yes
  seconds=0
else
  seconds=${1:-${SIXBYTE_FUZZ_SECONDS:-60}}
  if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: tests/fuzz/run.sh [seconds per target | --replay]" >&2
    exit 2
  fi
fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSIXBYTE_FUZZ=ON -DSIXBYTE_TESTS=OFF \
  ${SIXBYTE_WERROR:+-DSIXBYTE_WERROR=$SIXBYTE_WERROR} >/dev/null
# Each target with its longest input (tests/fuzz/CMakeLists.txt: one per program of
# cmake/programs.cmake, and the number texts and the formula engine).
mapfile -t targets <build-fuzz/fuzz_targets.txt
names=()
for entry in "${targets[@]}"; do
  names+=("${entry%% *}")
done
cmake --build build-fuzz -j2 --target "${names[@]}"

mkdir -p build-fuzz/logs build-fuzz/findings
# TARGET LONGEST: runs one target; its log goes to build-fuzz/logs/TARGET.log, its exit
# status to build-fuzz/logs/TARGET.status.
run_target() {
  local target=$1 longest=$2
  local log="build-fuzz/logs/$target.log"
  # -timeout: one input taking this long is a hang; the 10001 points of AREACALC and of
  # CURVEPLOT take well under it.
  local options=(-max_len="$longest" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="build-fuzz/findings/$target-")
  local run
  if [ "$replay" = yes ]; then
    run=(-runs=0 "tests/fuzz/corpus/$target")
  else
    mkdir -p "build-fuzz/corpus/$target"
    run=(-max_total_time="$seconds" "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target")
  fi
  local status=0
  build-fuzz/bin/"$target" "${options[@]}" "${run[@]}" >"$log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/logs/$target.status"
}

# Each target runs on one core: two run at a time, and the results are told in order.
for entry in "${targets[@]}"; do
  read -r target longest <<<"$entry"
  rm -f "build-fuzz/logs/$target.status"
  if [ "$(jobs -rp | wc -l)" -ge 2 ]; then
    wait -n || true
  fi
  run_target "$target" "$longest" &
done
wait

passed=0
failed=0
for entry in "${targets[@]}"; do
  read -r target longest <<<"$entry"
  log="build-fuzz/logs/$target.log"
  if [ "$(cat "build-fuzz/logs/$target.status" 2>/dev/null)" = 0 ]; then
    if [ "$replay" = yes ]; then
      seeds=$(find "tests/fuzz/corpus/$target" -type f | wc -l)
      echo "$target: $seeds seeds replayed, no fault"
    else
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
      echo "$target: ${runs:-?} inputs in ${seconds} s, no fault"
    fi
    passed=$((passed + 1))
  else
    echo "$target: FAULT (log $log)"
    grep -E 'fuzz invariant broken|  in: |ERROR: |SUMMARY: |Test unit written' "$log" | head -20 || true
    failed=$((failed + 1))
  fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

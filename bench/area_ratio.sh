#!/usr/bin/env bash
# The whole areacalc process with 10000 intervals (10001 evaluations) against the same run with
# 2 intervals (3 evaluations), measured side by side in one run of this script, so that the
# ratio holds on a busy machine: the runs alternate, and the medians are compared.
#
#   bench/area_ratio.sh [BUILD_DIR] [RUNS]     (default build, 51 runs of each)
#
# Prints the median wall time of each command and the ratio of the two. Build with
# optimisation (Release), not with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${2:-51}
areacalc=$build/bin/areacalc
[ -x "$areacalc" ] || { echo "no $areacalc: build first (cmake --build $build)" >&2; exit 2; }

# Microseconds of one run of areacalc with the given interval count, output to /dev/null.
run_once() {
  local start=$EPOCHREALTIME
  "$areacalc" 'x+ln(x)' 1 2.7182818 "$1" 5 >/dev/null
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

many=()
few=()
for ((i = 0; i < runs; i++)); do
  many+=("$(run_once 10000)")
  few+=("$(run_once 2)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
m=$(median "${many[@]}")
f=$(median "${few[@]}")
awk -v m="$m" -v f="$f" -v runs="$runs" 'BEGIN {
  printf "areacalc x+ln(x) 1 2.7182818 10000 5   median %7.3f ms (%d runs)\n", m / 1000, runs
  printf "areacalc x+ln(x) 1 2.7182818 2 5       median %7.3f ms (%d runs)\n", f / 1000, runs
  printf "ratio                                   %.2f\n", m / f
}'

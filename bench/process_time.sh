#!/usr/bin/env bash
# Whole-process time of curveplot with 10000 steps against areacalc with 10000 intervals, on
# the same formula and range: both evaluate f at 10001 points; curveplot also writes 10001
# table lines, samples the 61 columns of its plot and the 4097 points of its search grid,
# halves every sign change and runs zerofind's search for every command it prints. Then a
# default run (10 steps) of a formula of 200 characters.
#
#   bench/process_time.sh [BUILD_DIR] [RUNS]     (default build, 20 runs each)
#
# Prints the mean wall time per run of each command, output to /dev/null. Build with
# optimisation (the default RelWithDebInfo), not with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${2:-20}
bin=$build/bin
for program in areacalc curveplot; do
  [ -x "$bin/$program" ] || { echo "no $bin/$program: build first (cmake --build $build)" >&2; exit 2; }
done

# NAME ARGUMENT...: runs the command RUNS times and prints the mean time per run.
measure() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do
    "$bin/$@" >/dev/null
  done
  end=$(date +%s%N)
  local per_run=$(((end - start) / runs / 10000))  # hundredths of a millisecond
  printf '%-60s %5d.%02d ms per run\n' "$*" $((per_run / 100)) $((per_run % 100))
}

for formula in 'x+ln(x)' 'sin(x)*x^2-3'; do
  measure areacalc "$formula" 1 2.7182818 10000 5
  measure curveplot "$formula" 1 2.7182818 10000 5
done
# Many sign changes: every one gets a zerofind command with exact bound texts.
measure curveplot 'sin(300*x)' 0 10 10000 5
# 200 characters, three roots; every evaluation parses all of it.
long='(x-1.2345678901)*(x+2.3456789012)*(x-0.5678901234)+sin(0.12345678901)*cos(0.23456789012)*0.0'
long+='+ln(1.2345678901)*arctan(0.3456789012)*0.0+sqrt(2.3456789012)*abs(0.4567890123)*0.0'
long+='+ep(0.1234567890)*0.0+0.0'
measure curveplot "$long" -3 3

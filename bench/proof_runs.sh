#!/usr/bin/env bash
# Whole curveplot runs without and with the proof section, side by side: the instructions
# (callgrind, the whole process) and the mean wall time of RUNS runs of each.
#
#   bench/proof_runs.sh BIN_WITHOUT BIN_WITH [RUNS]
#
# BIN_WITHOUT holds a curveplot built before the proof section (say, of the commit before
# it), BIN_WITH one built with it; both Release builds. The default runs (10 steps): sin(x)
# from 0 to 10, sin(50*x) from 0 to 10 (160 roots), x^3-2*x-5 from -10 to 10 and the
# 200-character formula of process_time.sh from -3 to 3.
set -euo pipefail

without=${1:?usage: bench/proof_runs.sh BIN_WITHOUT BIN_WITH [RUNS]}
with=${2:?usage: bench/proof_runs.sh BIN_WITHOUT BIN_WITH [RUNS]}
runs=${3:-20}
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-proof-runs.XXXXXX")
trap 'rm -rf "$work"' EXIT

long='(x-1.2345678901)*(x+2.3456789012)*(x-0.5678901234)+sin(0.12345678901)*cos(0.23456789012)*0.0'
long+='+ln(1.2345678901)*arctan(0.3456789012)*0.0+sqrt(2.3456789012)*abs(0.4567890123)*0.0'
long+='+ep(0.1234567890)*0.0+0.0'

instructions() {  # PROGRAM ARGUMENT...
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null \
        2>"$work/callgrind.log"
    sed -n 's/^summary: //p' "$work/callgrind.out"
}

milliseconds() {  # PROGRAM ARGUMENT...: the mean wall time in hundredths of a millisecond
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do
        "$@" >/dev/null
    done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 10000))
}

printf '%-22s %14s %14s %6s %10s %10s\n' run "instr without" "instr with" ratio "ms without" "ms with"
measure() {  # NAME ARGUMENT...
    local name=$1
    shift
    local a b ta tb
    a=$(instructions "$without/curveplot" "$@")
    b=$(instructions "$with/curveplot" "$@")
    ta=$(milliseconds "$without/curveplot" "$@")
    tb=$(milliseconds "$with/curveplot" "$@")
    printf '%-22s %14s %14s %6s %7d.%02d %7d.%02d\n' "$name" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')" \
        $((ta / 100)) $((ta % 100)) $((tb / 100)) $((tb % 100))
}
measure 'sin(x) 0 10' 'sin(x)' 0 10
measure 'sin(50*x) 0 10' 'sin(50*x)' 0 10
measure 'x^3-2*x-5 -10 10' 'x^3-2*x-5' -10 10
measure '200 characters -3 3' "$long" -3 3

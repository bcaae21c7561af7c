#!/usr/bin/env bash
# Instructions of whole runs of the programs, start-up and end included, from outside.
#
#   bench/whole_run.sh BIN_DIR [PROGRAM ARGUMENT...]
#
# BIN_DIR holds the built programs (a Release build, not the sanitizers). callgrind counts
# every instruction the process runs, the dynamic loader's included. Without a command it
# runs the standard set:
#   linpair 1 2 3 4 5 6                      a run that does almost nothing but start and end
#   areacalc x+ln(x) 1 2.7182818 2 5         three evaluations
#   curveplot sqrt(x) -1 1 10000             half of the 10001 points have no value
#   curveplot sqrt(x+2) -1 1 10000           every point has one
# and gives the ratio of the two curveplot runs: what a point without a value costs against
# one with a value.
set -euo pipefail

bin_dir=${1:?usage: bench/whole_run.sh BIN_DIR [PROGRAM ARGUMENT...]}
shift
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-whole-run.XXXXXX")
trap 'rm -rf "$work"' EXIT

# PROGRAM ARGUMENT...: the instructions of one run, output to /dev/null.
instructions() {
    local program="$bin_dir/$1"
    [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$program" "${@:2}" >/dev/null 2>"$work/callgrind.log"
    sed -n 's/^summary: //p' "$work/callgrind.out"
}

report() {  # PROGRAM ARGUMENT...: prints the command and its instructions
    local count
    count=$(instructions "$@")
    printf '%-44s %12s\n' "$*" "$count"
    last=$count
}

if [ $# -gt 0 ]; then
    report "$@"
    exit 0
fi
report linpair 1 2 3 4 5 6
report areacalc 'x+ln(x)' 1 2.7182818 2 5
report curveplot 'sqrt(x)' -1 1 10000
without=$last
report curveplot 'sqrt(x+2)' -1 1 10000
awk -v a="$without" -v b="$last" \
    'BEGIN { printf "%-44s %12.2f\n", "ratio sqrt(x) / sqrt(x+2)", a / b }'

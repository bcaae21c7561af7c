#!/usr/bin/env bash
# Instruction count per evaluation and peak memory of areacalc, from outside the program.
#
#   bench/callgrind.sh BIN_DIR [FORMULA]
#
# BIN_DIR holds a built areacalc (a Release build: cmake -DCMAKE_BUILD_TYPE=Release).
# Instructions: callgrind counts every instruction of two runs of the usage example
# FORMULA (default x+ln(x)) from 1 to 2.7182818, one with 10000 intervals (10001 evaluations) and one with 2
# (3 evaluations); the difference divided by 9998 is the cost of one evaluation, with the
# start, the checks and the report cancelled out.
# Allocations: the heap allocations of the same two runs (memcheck), per evaluation.
# Memory: the peak of the heap (massif) and the largest resident set (GNU time) of the run
# with 10000 intervals.
set -euo pipefail

bin_dir=${1:?usage: bench/callgrind.sh BIN_DIR [FORMULA]}
formula=${2:-x+ln(x)}
areacalc="$bin_dir/areacalc"
[ -x "$areacalc" ] || { echo "no areacalc in $bin_dir" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-callgrind.XXXXXX")
trap 'rm -rf "$work"' EXIT

instructions() {  # total instructions of one run of areacalc with the given interval count
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$areacalc" "$formula" 1 2.7182818 "$1" 5 >/dev/null 2>"$work/callgrind.log"
    sed -n 's/^summary: //p' "$work/callgrind.out"
}

many=$(instructions 10000)
few=$(instructions 2)
per=$(( (many - few) / 9998 ))
echo "instructions, 10000 intervals:  $many"
echo "instructions, 2 intervals:      $few"
echo "instructions per evaluation:    $per"

allocations() {  # heap allocations of one run of areacalc with the given interval count
    valgrind --tool=memcheck "$areacalc" "$formula" 1 2.7182818 "$1" 5 2>&1 >/dev/null \
        | sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
}
awk -v many="$(allocations 10000)" -v few="$(allocations 2)" \
    'BEGIN { printf "allocations per evaluation:     %.2f\n", (many - few) / 9998 }' 

valgrind --tool=massif --massif-out-file="$work/massif.out" \
    "$areacalc" "$formula" 1 2.7182818 10000 5 >/dev/null 2>"$work/massif.log"
heap=$(awk -F= '/^mem_heap_B=/ {b = $2} /^mem_heap_extra_B=/ {e = $2; if (b + e > peak) peak = b + e} END {print peak + 0}' "$work/massif.out")
echo "heap peak (bytes, massif):      $heap"
if [ -x /usr/bin/time ]; then
    rss=$(/usr/bin/time -f %M "$areacalc" "$formula" 1 2.7182818 10000 5 2>&1 >/dev/null | tail -1)
    echo "largest resident set (KiB):     $rss"
fi

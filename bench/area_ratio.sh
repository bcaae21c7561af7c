#!/usr/bin/env bash
# The whole areacalc process with 10000 intervals (10001 evaluations) against the same run with
# 2 intervals (3 evaluations), measured side by side in one run of this script so that the
# ratio holds on a busy machine: the runs alternate, and the medians are compared. Each run's
# wall time and its processor time (user and system, from the kernel's account of the child)
# are taken; on a loaded machine the wall times wait for the processor, the processor times
# much less.
#
#   bench/area_ratio.sh [BUILD_DIR] [RUNS]     (default build, 51 runs of each)
#
# Build with optimisation (Release), not with the sanitizers. Needs python3.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${2:-51}
areacalc=$build/bin/areacalc
[ -x "$areacalc" ] || { echo "no $areacalc: build first (cmake --build $build)" >&2; exit 2; }

python3 - "$areacalc" "$runs" <<'PY'
import os, statistics, subprocess, sys, time

areacalc, runs = sys.argv[1], int(sys.argv[2])
def run_once(intervals):
    """Wall and processor time of one run, in milliseconds."""
    start = time.perf_counter()
    child = subprocess.Popen([areacalc, "x+ln(x)", "1", "2.7182818", str(intervals), "5"],
                             stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("areacalc failed")
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000

times = {10000: [], 2: []}
for _ in range(runs):
    for intervals in times:
        times[intervals].append(run_once(intervals))
median = {n: (statistics.median(w for w, _ in t), statistics.median(c for _, c in t))
          for n, t in times.items()}
for n in times:
    print("areacalc x+ln(x) 1 2.7182818 %-5d 5   wall %7.3f ms   processor %7.3f ms   (median of %d)"
          % (n, median[n][0], median[n][1], runs))
print("ratio 10000 / 2 intervals             wall %7.2f      processor %7.2f"
      % (median[10000][0] / median[2][0], median[10000][1] / median[2][1]))
PY

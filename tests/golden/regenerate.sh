#!/usr/bin/env bash
# Rewrites golden cases from the built programs: each case keeps its header, its "code:" line
# gets the exit code of the run and the bytes after "--- stdout" the program's standard
# output. Review the result with git diff before committing it.
#
#   tests/golden/regenerate.sh [BUILD-DIR] [CASE-FILE...]
#
# BUILD-DIR defaults to build; without case files every case of tests/golden is rewritten.
# A new case needs its header, a "code:" line (any code) and the "--- stdout" line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
shift || true
runner=$build/bin/golden_runner
[ -x "$runner" ] || { echo "regenerate.sh: no $runner; build the tests first" >&2; exit 2; }
if [ $# -eq 0 ]; then
    set -- "$root"/tests/golden/*/*.case
fi
for case_file in "$@"; do
    program=$(basename "$(dirname "$case_file")")
    "$runner" --update "$build/bin/$program" "$case_file"
done

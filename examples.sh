#!/usr/bin/env bash
# Builds the four programs in build/ (they end up in build/bin/) and runs the usage
# example of each.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-tools.sh
cmake -S . -B build -DSIXBYTE_TESTS=OFF
cmake --build build -j2

run() {
  echo "\$ build/bin/$*"
  local code=0
  "build/bin/$@" || code=$?
  echo "(exit code $code)"
  echo
}

run zerofind 'x^2-7*x+5' 0 5 5
run areacalc 'x+ln(x)' 1 2.7182818 100 5
run linpair 5 5 400 200 300 2100 5
run curveplot 'x^2-7*x+5' 0 10 10 5

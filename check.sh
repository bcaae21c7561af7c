#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-check/
# and runs every test: the unit tests and the golden-output cases. Exits non-zero when
# the build or any test fails.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-tools.sh
# Readable diffs of the golden cases (CR and bytes above 127 made visible).
git config diff.golden.textconv tests/golden/show.sh 2>/dev/null || true
cmake -S . -B build-check -DSIXBYTE_SANITIZE=ON
cmake --build build-check -j2
ctest --test-dir build-check --output-on-failure -j2
# The libFuzzer targets, built with clang++ in build-fuzz/, 60 seconds each from their seeds.
tests/fuzz/run.sh 60

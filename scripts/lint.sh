#!/usr/bin/env bash
# Checks the sources against .clang-format and .clang-tidy; exits non-zero on any finding.
#
#   scripts/lint.sh [format|tidy]      (both when no argument is given)
#
# clang-tidy reads the compile commands of a clang++ configuration in build-lint/ and checks
# two files at a time. The generated tables (tests/*.inc) are left out of the format check.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
status=0
scripts/install-tools.sh lint

mapfile -t sources < <(git ls-files '*.cpp' '*.h')

if [ "$what" = all ] || [ "$what" = format ]; then
    clang-format --dry-run --Werror "${sources[@]}" || status=1
fi

if [ "$what" = all ] || [ "$what" = tidy ]; then
    cmake -S . -B build-lint -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        -DSIXBYTE_TESTS=ON >/dev/null
    # The fuzz targets need their own configuration, the consumer project an installed tree,
    # the Windows sources the Windows headers (the MinGW-w64 build compiles them).
    mapfile -t units < <(git ls-files '*.cpp' | grep -v -e '^tests/fuzz/' -e '^tests/consumer/' \
        -e '^tests/windows/' -e '^frame/platform_windows\.cpp$')
    # Two files at a time; each file's findings are printed together when it is done.
    tidy_one() {
        local findings
        if ! findings=$(clang-tidy -p build-lint --quiet "$1" 2>&1); then
            grep -v '^[0-9]* warnings\? generated\.$' <<<"$findings"
            return 1
        fi
    }
    export -f tidy_one
    printf '%s\0' "${units[@]}" | xargs -0 -n1 -P2 bash -c 'tidy_one "$1"' tidy_one || status=1
fi
exit "$status"

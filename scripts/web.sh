#!/usr/bin/env bash
# Builds the programs as WASI modules and the web page around them, and serves the page:
#
#   scripts/web.sh [PORT]         build, then serve on http://localhost:PORT/ (8000) until Ctrl+C
#   scripts/web.sh --build-only   build only
#   scripts/web.sh --test         build, then run the browser tests (web/test) in chromium
#
# The programs (cmake/programs.cmake) come from build-wasm/ (cmake/wasm32-wasi.cmake,
# Release); the graph's module (web/graph/graph.cpp, a WASI reactor) is built with the same
# compiler against that build's libraries into build-web/modules/. The page goes to
# build-web/site/: a folder of static files to copy to any static host. The page's packages
# (web/package-lock.json) are installed into web/node_modules when that is older than the
# lock file. The server sends the headers of cross-origin isolation (see README, "In a
# browser"); the tests' screenshots (the desktop's and each phone size's) and timings go to
# build-web/artefacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=8000
case ${1:-} in
--build-only) mode=build ;;
--test) mode=test ;;
"") ;;
*[!0-9]*)
  echo "usage: scripts/web.sh [PORT | --build-only | --test]" >&2
  exit 2
  ;;
*) port=$1 ;;
esac

scripts/install-tools.sh web

cmake -S . -B build-wasm --toolchain cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
mapfile -t programs < <(cmake -P cmake/programs.cmake)
cmake --build build-wasm -j2 --target "${programs[@]}" sixbyte_curveplot sixbyte_frame sixbyte_contact \
  sixbyte_methods sixbyte_formula sixbyte_numbers

# The graph's module: the library's evaluation and curveplot's findings for the page's own calls
# (exports, no _start).
mkdir -p build-web/modules
for name in "${programs[@]}"; do
  cp "build-wasm/bin/$name.wasm" build-web/modules/
done
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build-wasm/CMakeCache.txt)
"$compiler" --target=wasm32-wasi -std=c++20 -O2 -fno-exceptions -mexec-model=reactor \
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror \
  -Icurveplot -Iframe -Imethods -Iformula -Inumbers web/graph/graph.cpp \
  build-wasm/curveplot/libsixbyte_curveplot.a build-wasm/frame/libsixbyte_frame.a \
  build-wasm/frame/libsixbyte_contact.a build-wasm/methods/libsixbyte_methods.a \
  build-wasm/formula/libsixbyte_formula.a build-wasm/numbers/libsixbyte_numbers.a \
  -Wl,-z,stack-size=1048576 -Wl,--strip-all -o build-web/modules/graph.wasm

if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules ]; then
  # playwright-core uses the installed chromium; it downloads no browser.
  # esbuild's install script is allowed in package.json (allowScripts): a warning about an
  # install script that was not run fails the build.
  log=$(cd web && npm ci --no-audit --no-fund 2>&1) || {
    echo "$log" >&2
    exit 1
  }
  echo "$log"
  if grep -q 'install-scripts\|install script' <<<"$log"; then
    echo "web.sh: npm ci warned about an install script" >&2
    exit 1
  fi
  touch web/node_modules
fi
node web/build.mjs build-web/modules build-web/site

case $mode in
build) ;;
test) node --test web/test/*.test.mjs ;;
serve) exec node web/serve.mjs build-web/site "$port" ;;
esac

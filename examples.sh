#!/usr/bin/env bash
# Builds the four programs in build/ (they end up in build/bin/) and runs the usage
# example of each. Each command is printed as it can be pasted into a shell.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-tools.sh build
cmake -S . -B build -DSIXBYTE_TESTS=OFF
cmake --build build -j2

# A word as the shell reads it back: as it is when it holds no character that the shell
# treats specially, else in single quotes (a quote inside as '\'').
shell_word() {
  if [[ $1 =~ ^[A-Za-z0-9_./+=:,-]+$ ]]; then
    printf '%s' "$1"
  else
    printf "'%s'" "${1//\'/\'\\\'\'}"
  fi
}

run() {
  local line="\$ build/bin/$1" word
  for word in "${@:2}"; do
    line+=" $(shell_word "$word")"
  done
  echo "$line"
  local code=0
  "build/bin/$@" || code=$?
  echo "(exit code $code)"
  echo
}

run zerofind 'x^2-7*x+5' 0 5 5
run areacalc 'x+ln(x)' 1 2.7182818 100 5
run linpair 5 5 400 200 300 2100 5
run curveplot 'x^2-7*x+5' 0 10 10 5

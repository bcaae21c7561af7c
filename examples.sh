#!/usr/bin/env bash
# Builds the programs (cmake/programs.cmake) in build/ (they end up in build/bin/) and runs
# the usage example of each: the arguments of its golden case whose comment begins "The
# usage example". Each command is printed as it can be pasted into a shell.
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

mapfile -t programs < <(cmake -P cmake/programs.cmake)
for program in "${programs[@]}"; do
  case_file=$(grep -l '^# The usage example' "tests/golden/$program/"*.case | head -1)
  read -r -a words <<<"$(sed -n 's/^args: //p' "$case_file")"
  run "$program" "${words[@]}"
done

#!/usr/bin/env bash
# Builds the Windows programs for release and packs them, with their manual pages as text
# and the licence, into one zip:
#
#     scripts/windows-release.sh          -> build-windows-release/sixbyte-VERSION-windows-x64.zip
#
# The build is static and stripped, in build-windows-release/ (MinGW-w64,
# cmake/x86_64-w64-mingw32.cmake). The zip is reproducible: the same commit gives the same
# bytes (no link timestamps; every file dated at the commit's time, in name order, without
# owner or extra time fields). The version and the list of programs are the build's
# (CMakeLists.txt, cmake/programs.cmake).
#
# The build calls it again to pack (target windows_zip):
#
#     scripts/windows-release.sh --pack ZIP SOURCE-DIR PROGRAM.exe...
set -euo pipefail

if [ "${1:-}" != --pack ]; then
  cd "$(dirname "$0")/.."
  build=build-windows-release
  cmake -S . -B "$build" --toolchain cmake/x86_64-w64-mingw32.cmake \
        -DCMAKE_BUILD_TYPE=Release -DSIXBYTE_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target windows_zip
  exit 0
fi

zip_file=$2 source=$3
shift 3
# The date of every file: the commit's time (SOURCE_DATE_EPOCH when set, as in packaging).
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct 2>/dev/null || echo 315532800)}
staging=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-zip.XXXXXX")
trap 'rm -rf "$staging"' EXIT
names=()
for program in "$@"; do
  name=$(basename "$program" .exe)
  cp "$program" "$staging/$name.exe"
  # The manual page as plain text with CR LF line ends, readable in any Windows editor. A
  # warning (a character that ASCII lacks, say) stops the release.
  groff -man -Tascii -ww -P-c -P-b -P-u "$source/man/$name.1" 2>"$staging/warnings" \
    | sed 's/$/\r/' >"$staging/$name.txt"
  if [ -s "$staging/warnings" ]; then
    cat "$staging/warnings" >&2
    exit 1
  fi
  names+=("$name.exe" "$name.txt")
done
rm "$staging/warnings"
# The licence, as LICENSE.txt with CR LF line ends like the pages.
sed 's/$/\r/' "$source/LICENSE" >"$staging/LICENSE.txt"
names+=(LICENSE.txt)
chmod 0644 "$staging"/*
touch -d "@$epoch" "$staging"/*
mapfile -t names < <(printf '%s\n' "${names[@]}" | LC_ALL=C sort)
(cd "$staging" && TZ=UTC zip -q -X -D release.zip "${names[@]}")
mv "$staging/release.zip" "$zip_file"
echo "$zip_file"

#!/usr/bin/env bash
# Tests the Linux release (scripts/linux-release.sh) as a user gets it: each artefact is
# unpacked into a temporary root and used from there.
#
#   tests/packages/artefacts.sh DIST-DIR GOLDEN-RUNNER
#
# - SHA256SUMS lists exactly the four artefacts of one version, with their sums;
# - sixbyte_VERSION_amd64.deb: its fields and files (the programs, their compressed pages,
#   the copyright file, a changelog whose first entry is VERSION); lintian finds no error
#   in either package;
# - libsixbyte-dev_VERSION_amd64.deb: the headers carry the licence's SPDX line, sixbyte.pc
#   names the version, and tests/consumer builds against the unpacked package
#   (find_package(sixbyte 1.0), and pkg-config --cflags --libs sixbyte) and prints what
#   install_check.sh expects;
# - the tarballs: files owned by root in name order; programs static, stripped and for
#   their processor; LICENSE, README.md, NEWS.md and the guides docs/*.md;
# - in every artefact with programs: each program's usage example (the golden case whose
#   comment begins "The usage example") gives the case's bytes, run from the unpacked
#   root (the aarch64 programs under qemu-aarch64), and each manual page reads with man
#   (in the C locale) without a warning or a dropped character (tests/lost_characters.sh);
# - no artefact holds the path of the release's temporary build directory.
set -u
cd "$(dirname "$0")/../.."
export LC_ALL=C

dist=$1
runner=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mapfile -t programs < <(cmake -P cmake/programs.cmake)

work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-artefacts.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The version: that of the Debian package; every other artefact must carry the same.
version=$(sed -n 's/^[0-9a-f]*  sixbyte_\(.*\)_amd64\.deb$/\1/p' "$dist/SHA256SUMS")
if [ -z "$version" ]; then
    echo "FAIL: $dist/SHA256SUMS names no sixbyte_VERSION_amd64.deb"
    exit 1
fi
echo "== release $version in $dist"
expected=$(printf '%s\n' "libsixbyte-dev_${version}_amd64.deb" "sixbyte-$version-linux-aarch64.tar.gz" \
                          "sixbyte-$version-linux-x86_64.tar.gz" "sixbyte_${version}_amd64.deb" | sort)
[ "$(sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | sort)" = "$expected" ] \
    || fail "SHA256SUMS lists $(sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | tr '\n' ' '), expected $(echo $expected)"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "an artefact does not match its sum"

# BIN LABEL [EMULATOR]: runs each program's usage example from BIN (under EMULATOR).
run_examples() {
    local bin=$1 label=$2 emulator=${3:-} program case target
    for program in "${programs[@]}"; do
        case=$(grep -l '^# The usage example' "tests/golden/$program/"*.case | head -1)
        if [ -z "$case" ]; then
            fail "tests/golden/$program has no usage example case"
            continue
        fi
        target=$bin/$program
        if [ -n "$emulator" ]; then
            target=$work/$label-$program
            printf '#!/bin/sh\nexec %s %s "$@"\n' "$emulator" "$bin/$program" >"$target"
            chmod +x "$target"
        fi
        if "$runner" "$target" "$case" >"$work/run.log" 2>&1; then
            echo "$label: $program gives the bytes of $case"
        else
            cat "$work/run.log"
            fail "$label: $program does not give the bytes of $case"
        fi
    done
}

# MAN-DIR LABEL: each program's page reads with man, without a warning and without a
# dropped character.
read_pages() {
    local program page text lost
    for program in "${programs[@]}"; do
        page=$1/$program.1.gz
        if [ ! -f "$page" ]; then
            fail "$2: no manual page $page"
            continue
        fi
        text=$(MANWIDTH=80 man --warnings=w -l "$page" 2>"$work/man.err")
        [ -s "$work/man.err" ] && fail "$2: man warns on $program.1.gz: $(cat "$work/man.err")"
        lost=$(bash tests/lost_characters.sh <<<"$text") \
            || fail "$2: man drops a character in $program.1.gz: $lost"
        grep -q "^ *$program - " <<<"$text" || fail "$2: man shows no name line in $program.1.gz"
    done
}

# ROOT: its files, relative, one a line, in name order.
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

# DEB FIELD VALUE: a control field of the package.
expect_field() {
    local value
    value=$(dpkg-deb -f "$1" "$2")
    [ "$value" = "$3" ] || fail "$(basename "$1"): $2 is \"$value\", expected \"$3\""
}

# PACKAGE: the copyright file and the changelog in the package's doc folder under $root.
check_doc() {
    local doc=$root/usr/share/doc/$1 license_line
    license_line=$(sed -n 's/^Copyright (c) //p' LICENSE)
    grep -q "^Copyright: $license_line\$" "$doc/copyright" || fail "$1: copyright file lacks \"$license_line\""
    grep -q '^License: Expat$' "$doc/copyright" || fail "$1: copyright file names no licence"
    [ "$(zcat "$doc/changelog.gz" | head -1)" = "sixbyte ($version) unstable; urgency=medium" ] \
        || fail "$1: the changelog's first entry is \"$(zcat "$doc/changelog.gz" | head -1)\""
}

echo "== sixbyte_${version}_amd64.deb"
deb=$dist/sixbyte_${version}_amd64.deb
root=$work/sixbyte
dpkg-deb -x "$deb" "$root"
expect_field "$deb" Package sixbyte
expect_field "$deb" Version "$version"
expect_field "$deb" Architecture amd64
wanted=$({ printf 'usr/bin/%s\n' "${programs[@]}"
           printf 'usr/share/man/man1/%s.1.gz\n' "${programs[@]}"
           printf 'usr/share/doc/sixbyte/%s\n' copyright changelog.gz; } | sort)
[ "$(files_of "$root")" = "$wanted" ] \
    || fail "the package holds $(files_of "$root" | tr '\n' ' '), expected $(echo $wanted)"
check_doc sixbyte
for program in "${programs[@]}"; do
    readelf -S "$root/usr/bin/$program" | grep -q '\.symtab' && fail "usr/bin/$program is not stripped"
done
run_examples "$root/usr/bin" deb
read_pages "$root/usr/share/man/man1" deb

echo "== libsixbyte-dev_${version}_amd64.deb"
deb=$dist/libsixbyte-dev_${version}_amd64.deb
root=$work/libsixbyte-dev
dpkg-deb -x "$deb" "$root"
expect_field "$deb" Package libsixbyte-dev
expect_field "$deb" Version "$version"
check_doc libsixbyte-dev
grep -q "set(PACKAGE_VERSION \"$version\")" "$root"/usr/lib/*/cmake/sixbyte/sixbyteConfigVersion.cmake \
    || fail "the CMake package's version is not $version"
grep -qx "Version: $version" "$root"/usr/lib/*/pkgconfig/sixbyte.pc \
    || fail "sixbyte.pc is missing or its version is not $version"
for header in "$root"/usr/include/sixbyte/*.h; do
    head -1 "$header" | grep -q '^// SPDX-License-Identifier: MIT$' \
        || fail "$(basename "$header") has no SPDX line"
done
if bash tests/install_check.sh cmake "installed:$root/usr" "$(pwd)" bin share/man consumer c++ \
        >"$work/consumer.log" 2>&1; then
    echo "dev: tests/consumer builds against the package (CMake and pkg-config) and prints the expected values"
else
    cat "$work/consumer.log"
    fail "tests/consumer does not work with the unpacked libsixbyte-dev"
fi

echo "== lintian"
if lintian --fail-on error "$dist"/*.deb >"$work/lintian.log" 2>&1; then
    echo "lintian: no errors"
    cat "$work/lintian.log" | grep -v 'running with root privileges' || true
else
    cat "$work/lintian.log"
    fail "lintian reports errors"
fi

for arch in x86_64 aarch64; do
    name=sixbyte-$version-linux-$arch
    echo "== $name.tar.gz"
    tarball=$dist/$name.tar.gz
    tar -tvzf "$tarball" --numeric-owner >"$work/listing"
    awk '$2 != "0/0"' "$work/listing" | grep -q . && fail "$name.tar.gz has files not owned by 0/0"
    tar -tzf "$tarball" >"$work/names"
    sort -c "$work/names" 2>/dev/null || fail "$name.tar.gz is not in name order"
    root=$work/$arch
    mkdir "$root"
    tar -xzf "$tarball" -C "$root"
    wanted=$({ printf "$name/bin/%s\n" "${programs[@]}"
               printf "$name/share/man/man1/%s.1.gz\n" "${programs[@]}"
               printf "$name/%s\n" LICENSE README.md NEWS.md
               git ls-files 'docs/*.md' | sed "s|^|$name/|"; } | sort)
    [ "$(files_of "$root")" = "$wanted" ] \
        || fail "$name.tar.gz holds $(files_of "$root" | tr '\n' ' '), expected $(echo $wanted)"
    machine=x86-64
    emulator=
    if [ "$arch" = aarch64 ]; then
        machine="ARM aarch64"
        emulator=qemu-aarch64
    fi
    for program in "${programs[@]}"; do
        description=$(file -b "$root/$name/bin/$program")
        for property in "$machine" "statically linked" ", stripped"; do
            [[ $description == *"$property"* ]] || fail "$arch/$program is not \"$property\": $description"
        done
        ldd "$root/$name/bin/$program" 2>&1 | grep -q 'not a dynamic executable' \
            || fail "ldd finds $arch/$program dynamic: $(ldd "$root/$name/bin/$program" 2>&1)"
    done
    run_examples "$root/$name/bin" "$arch" "$emulator"
    read_pages "$root/$name/share/man/man1" "$arch"
done

# The release builds in a directory named sixbyte-release.* (scripts/linux-release.sh).
if grep -r -a -l 'sixbyte-release\.' "$work"/{sixbyte,libsixbyte-dev,x86_64,aarch64} >"$work/paths"; then
    fail "the build directory's path is in $(sed "s|^$work/||" "$work/paths" | tr '\n' ' ')"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s) in the release artefacts"
    exit 1
fi
echo "PASS: the release artefacts"

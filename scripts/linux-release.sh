#!/usr/bin/env bash
# Builds the Linux release of the commit that is checked out:
#
#     scripts/linux-release.sh   -> build-linux-release/
#         sixbyte_VERSION_amd64.deb             the programs (stripped), their manual pages,
#                                               the copyright file and the changelog
#         libsixbyte-dev_VERSION_amd64.deb      the library, its headers and CMake package
#         sixbyte-VERSION-linux-x86_64.tar.gz   static stripped programs, manual pages,
#         sixbyte-VERSION-linux-aarch64.tar.gz  LICENSE, README.md, NEWS.md and docs/*.md
#                                               (64-bit ARM: cross-built with
#                                               g++-aarch64-linux-gnu)
#         SHA256SUMS
#
# VERSION is the project's (CMakeLists.txt); NEWS.md's first section must name it, and the
# packages' changelog is made from NEWS.md. The sources are the commit's, exported with git
# archive into a temporary directory (with the uncommitted changes of tracked files, when
# there are some, and then it says so; untracked files never), so the build starts from a
# clean tree. The same commit gives the same bytes: every date is the commit's time
# (SOURCE_DATE_EPOCH, unless set), the archives list their files in name order with owner
# root and fixed modes, gzip stores no name or time, and -ffile-prefix-map keeps the
# temporary directory's path (sixbyte-release.*) out of the binaries.
# tests/packages/artefacts.sh unpacks and tests the result (check.sh's packages section).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-tools.sh packages

if [ "$(dpkg --print-architecture)" != amd64 ]; then
  echo "linux-release: builds on amd64 (x86-64) only" >&2
  exit 1
fi

out=build-linux-release
work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C TZ=UTC
umask 022

# The sources: the commit, or a commit of the working tree's changes made without touching
# the branch or the index (git stash create).
tree=$(git stash create 2>/dev/null || true)
if [ -n "$tree" ]; then
  echo "linux-release: the uncommitted changes of tracked files are included"
else
  tree=HEAD
fi
mkdir "$work/src"
git archive --format=tar "$tree" | tar -x -C "$work/src"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
mapfile -t programs < <(cmake -P "$work/src/cmake/programs.cmake")

# NAME CMAKE-ARGUMENT...: a Release build of the programs and the library in $work/NAME,
# its output in $work/NAME.log (shown when it fails).
build() {
  local name=$1
  shift
  echo "linux-release: building $name"
  if ! { cmake -S "$work/src" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DSIXBYTE_TESTS=OFF "$@" \
         && cmake --build "$work/$name" -j2; } >"$work/$name.log" 2>&1; then
    cat "$work/$name.log"
    echo "linux-release: the $name build failed" >&2
    exit 1
  fi
}
prefix_map="-ffile-prefix-map=$work/src=."

# The Debian packages' programs and library: built as Debian builds them, with all its
# hardening flags (without -g: nothing is kept for a debug package).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | sed 's/\(^\| \)-g\( \|$\)/\1/'; }
build deb -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $prefix_map" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/deb/CMakeCache.txt")
# The tarballs' programs: static, so that they run on any Linux of their processor.
build x86_64 -DCMAKE_CXX_FLAGS="$prefix_map" -DCMAKE_EXE_LINKER_FLAGS=-static
build aarch64 --toolchain "$work/src/cmake/aarch64-linux-gnu.cmake" -DCMAKE_CXX_FLAGS="$prefix_map"

# The release notes' first section: "## VERSION (YYYY-MM-DD)".
read -r news_version news_date < <(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$work/src/NEWS.md" | head -1)
if [ "${news_version:-}" != "$version" ]; then
  echo "linux-release: NEWS.md's first section is ${news_version:-missing}, the project is $version" >&2
  exit 1
fi

maintainer="the sixbyte team <sixbyte@example.org>"
homepage=https://www.example.org/sixbyte/

# The Debian changelog, made from NEWS.md: one entry per section, its list as the entry's.
debian_changelog() {
  local line first=yes entry_version entry_date
  while IFS= read -r line; do
    if [[ $line =~ ^##\ ([^ ]+)\ \(([0-9-]+)\)$ ]]; then
      [ "$first" = yes ] || printf '\n -- %s  %s\n\n' "$maintainer" "$(date -u -R -d "$entry_date")"
      first=no
      entry_version=${BASH_REMATCH[1]}
      entry_date=${BASH_REMATCH[2]}
      printf 'sixbyte (%s) unstable; urgency=medium\n\n' "$entry_version"
    elif [ "$first" = no ] && [[ $line == "- "* ]]; then
      printf '  * %s\n' "${line#- }"
    elif [ "$first" = no ] && [[ $line == "  "* ]]; then
      printf '    %s\n' "${line#  }"
    fi
  done <"$work/src/NEWS.md"
  printf '\n -- %s  %s\n' "$maintainer" "$(date -u -R -d "$entry_date")"
}

# The machine-readable copyright file, with LICENSE's copyright line and text.
debian_copyright() {
  local license=$work/src/LICENSE
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: sixbyte"
  echo "Upstream-Contact: $maintainer"
  echo "Source: $homepage"
  echo
  echo "Files: *"
  echo "Copyright: $(sed -n 's/^Copyright (c) //p' "$license")"
  echo "License: Expat"
  sed '1,/^Copyright/d' "$license" | sed '1{/^$/d}; s/^$/./; s/^/ /'
}

# DIRECTORY: every file and folder below it with the modes and the date of the release.
normalise() {
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -exec chmod 0644 {} +
  local bin
  for bin in "$1/usr/bin" "$1/bin"; do
    [ -d "$bin" ] && find "$bin" -type f -exec chmod 0755 {} +
  done
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The manual pages of an install, compressed as Debian has them.
compress_pages() { find "$1" -path '*/man/man1/*.1' -exec gzip -9n {} +; }

# PACKAGE ROOT SECTION DESCRIPTION [CONTROL-LINE...]: builds $out/PACKAGE_VERSION_amd64.deb
# from the installed files in ROOT.
make_deb() {
  local package=$1 root=$2 section=$3 description=$4
  shift 4
  local doc=$root/usr/share/doc/$package
  mkdir -p "$doc" "$root/DEBIAN"
  debian_copyright >"$doc/copyright"
  debian_changelog | gzip -9n >"$doc/changelog.gz"
  normalise "$root"
  # Installed-Size in KiB: each file rounded up to a whole KiB, each folder one.
  local size
  size=$(find "$root/usr" -printf '%y %s\n' | awk '{ n += ($1 == "f") ? int(($2 + 1023) / 1024) : 1 } END { print n }')
  {
    echo "Package: $package"
    echo "Source: sixbyte"
    echo "Version: $version"
    echo "Architecture: amd64"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $size"
    printf '%s\n' "$@"
    echo "Section: $section"
    echo "Priority: optional"
    echo "Homepage: $homepage"
    echo "Description: $description"
  } >"$root/DEBIAN/control"
  (cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
  chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
  touch -d "@$SOURCE_DATE_EPOCH" "$root/DEBIAN" "$root/DEBIAN"/*
  dpkg-deb --root-owner-group -Zxz --build "$root" "$out/${package}_${version}_amd64.deb" >/dev/null
}

# The packages' files are put together in $work/debian/PACKAGE, as in a Debian source
# tree; dpkg-shlibdeps reads debian/control and finds a package's root by its DEBIAN.
mkdir -p "$work/debian"
printf 'Source: sixbyte\n\nPackage: sixbyte\nArchitecture: any\n' >"$work/debian/control"
# BINARY...: the libraries they link dynamically, as Depends.
shared_library_depends() { (cd "$work" && dpkg-shlibdeps -O "$@") | sed -n 's/^shlibs:Depends=//p'; }

rm -rf "$out"
mkdir -p "$out"

# sixbyte: the programs, stripped, and their pages.
root=$work/debian/sixbyte
DESTDIR=$root cmake --install "$work/deb" --component programs --strip >/dev/null
# As Debian strips them: without the compilers' notes either.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/"*
compress_pages "$root"
mkdir -p "$root/DEBIAN"
depends=$(shared_library_depends "${programs[@]/#/debian/sixbyte/usr/bin/}")
make_deb sixbyte "$root" math "console programs for numerical work in six-byte reals
 $(printf '%s, ' "${programs[@]}" | sed 's/, $//'): a root of f(x) = 0 by bisection,
 an integral by Simpson's rule, two linear equations in two unknowns, and a
 table and plot of f(x) that names the steps where f changes sign. Every
 quantity is a six-byte real (a 40-bit significand, about 12 decimal digits)
 with correctly rounded elementary functions, so the output is the same bytes
 on every machine." \
  "Depends: $depends"

# libsixbyte-dev: the library, its headers and its CMake package.
root=$work/debian/libsixbyte-dev
DESTDIR=$root cmake --install "$work/deb" --component development >/dev/null
find "$root" -name '*.a' -exec strip --strip-debug --remove-section=.comment --remove-section=.note \
  --enable-deterministic-archives {} +
make_deb libsixbyte-dev "$root" libdevel "six-byte reals, formula engine and numerical methods (static library)
 The number layer (sixbyte::numbers: six-byte reals, their arithmetic,
 correctly rounded elementary functions and number texts), the formula
 engine (sixbyte::formula: checking a formula and evaluating it at x) and
 the numerical methods (sixbyte::methods: bisection, Simpson's rule,
 Cramer's rule) of the sixbyte programs, for C++20. find_package(sixbyte)
 and pkg-config (sixbyte.pc) find them. Nothing in them prints or ends the
 process: every operation returns its value with a status." \
  "Multi-Arch: same"

# ARCHITECTURE BUILD: the static tarball of one processor.
make_tarball() {
  local name=sixbyte-$version-linux-$1 stage=$work/tarball-$1
  cmake --install "$work/$2" --component programs --strip --prefix "$stage/$name" >/dev/null
  compress_pages "$stage/$name"
  cp "$work/src/LICENSE" "$work/src/README.md" "$work/src/NEWS.md" "$stage/$name/"
  # README.md links to the guides in docs/.
  mkdir "$stage/$name/docs"
  cp "$work/src"/docs/*.md "$stage/$name/docs/"
  normalise "$stage/$name"
  tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
    --format=gnu -cf - "$name" | gzip -9n >"$out/$name.tar.gz"
}
make_tarball x86_64 x86_64
make_tarball aarch64 aarch64

(cd "$out" && sha256sum -- *.deb *.tar.gz >SHA256SUMS)
echo "linux-release: version $version, in $out/:"
cat "$out/SHA256SUMS"

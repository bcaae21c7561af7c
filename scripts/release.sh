#!/usr/bin/env bash
# A whole release, every file that docs/releases.md lists, with one SHA256SUMS:
#
#     scripts/release.sh   -> build-dist/: the two .deb files, the two tarballs, the Windows zip
#                             and SHA256SUMS over all five
#
# It runs scripts/linux-release.sh (build-linux-release/) and scripts/windows-release.sh
# (build-windows-release/, after scripts/install-tools.sh windows) and gathers what they
# made; both are reproducible, so the sums are the same for the same commit.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/linux-release.sh
scripts/install-tools.sh windows
scripts/windows-release.sh

version=$(sed -n 's/^project(sixbyte VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
out=build-dist
rm -rf "$out"
mkdir -p "$out"
# The Linux files are those that linux-release.sh summed; the zip is this version's.
mapfile -t linux_files < <(sed 's/^[0-9a-f]*  //' build-linux-release/SHA256SUMS)
for file in "${linux_files[@]}"; do
  cp "build-linux-release/$file" "$out/"
done
cp "build-windows-release/sixbyte-$version-windows-x64.zip" "$out/"
(cd "$out" && sha256sum -- *.deb *.tar.gz *.zip >SHA256SUMS)
echo "release: version $version, in $out/:"
cat "$out/SHA256SUMS"

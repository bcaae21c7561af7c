#!/usr/bin/env bash
# Installs the build tools that the suite needs (compiler, make, CMake, GoogleTest, and clang
# with its libFuzzer runtime for tests/fuzz) from Debian's packages when one of them is
# missing. Does nothing when all are there.
#
#     scripts/install-tools.sh          the tools of check.sh and examples.sh
#     scripts/install-tools.sh arm64    also the cross compiler, qemu-user and the GoogleTest
#                                       sources for scripts/arm64-check.sh
#     scripts/install-tools.sh windows  also MinGW-w64's g++ (posix thread model, for
#                                       GoogleTest), wine64, the GoogleTest sources, and groff
#                                       and zip for scripts/windows-release.sh
set -euo pipefail

# libclang-rt-14-dev holds the libFuzzer and sanitizer runtimes of clang 14 (Debian 12's clang).
packages=(g++ make cmake libgtest-dev clang libclang-rt-14-dev)
case "${1:-}" in
arm64) packages+=(g++-aarch64-linux-gnu qemu-user googletest) ;;
windows) packages+=(g++-mingw-w64-x86-64-posix wine64 googletest groff zip) ;;
esac

command -v dpkg-query >/dev/null 2>&1 || exit 0
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} - install them with apt-get as root" >&2
  exit 1
fi
echo "installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"

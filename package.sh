#!/usr/bin/env bash
# Builds the Debian package build/korvel_VERSION_ARCH.deb from the release
# build tree: the two programs and the generated package files, then CPack's
# DEB generator (see packaging/CMakeLists.txt). Install it with
#   sudo apt install ./build/korvel_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" release --target korvel korvel-cli korvel_package_files >/dev/null
cd "$root/build"
rm -f korvel_*.deb
cpack -G DEB >/dev/null
ls "$root"/build/korvel_*.deb

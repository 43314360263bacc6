#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when some are
# missing. Safe to run again: it does nothing once everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  # The print dialog and preview, and the plugin that lists CUPS printers
  # ("Form yazdır"); qt6-base-dev brings its headers.
  libqt6printsupport6
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core
  libopencv-dev libzxing-dev libpoppler-qt6-dev qt6-image-formats-plugins
  libsane-dev libsane1
  # The run journal (src/journal) uses SQLite's C library directly.
  libsqlite3-dev zlib1g-dev
  # The Debian package (./package.sh, scripts/test-package.sh): the icon
  # drawn to pictures, CPack's dependency scan, the validators, and a look
  # for the installed window.
  librsvg2-bin dpkg-dev desktop-file-utils appstream lintian xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

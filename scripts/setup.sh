#!/usr/bin/env bash
# Installs the Debian packages Hexlark needs to build, test and run. Safe to run again:
# it installs only what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  fonts-dejavu-core fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  clang libclang-rt-dev
  xvfb xauth x11-apps x11-utils imagemagick openbox xdotool
  xxd ripgrep strace
  libcups2-dev cups cups-client printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream groff-base man-db xdotool
  dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

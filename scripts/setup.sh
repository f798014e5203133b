#!/usr/bin/env bash
# Installs the Debian packages Hexlark needs to build, test and run. Safe to run again:
# it installs only what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libxcb1-dev
  fonts-dejavu-core fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  clang libclang-rt-dev
  xvfb xauth x11-apps x11-utils imagemagick openbox xdotool xclip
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
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
  # A Debian installed with a root password has no sudo: then root installs them.
  if ! command -v sudo >/dev/null; then
    echo "Hexlark needs these Debian packages, which are missing: ${missing[*]}" >&2
    echo "There is no sudo here; run this as root (su -), then run this again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Builds the Debian package of Hexlark into build-package/ (or the folder given as
# $BUILD_DIR), with Debian's usual hardening flags. Only what the package holds is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
build=${BUILD_DIR:-build-package}
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS" # CMake reads no CPPFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DHEXLARK_BENCH=OFF -DHEXLARK_TESTS=OFF >/dev/null
cmake --build "$build" --parallel
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/hexlark_*.deb

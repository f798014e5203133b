#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize the tests are built and run once
# more with AddressSanitizer and UndefinedBehaviorSanitizer (CI does both).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

BUILD_DIR=build scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-sanitize scripts/build.sh -DHEXLARK_SANITIZE=ON -DHEXLARK_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi

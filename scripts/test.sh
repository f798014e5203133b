#!/usr/bin/env bash
# Sets up, builds and runs every test, then replays the fuzz corpus and fuzzes each target
# briefly. With --sanitize the tests are built and run once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (CI does both). HEXLARK_BENCH=ON builds the benchmarks too
# (in the first build: see scripts/build.sh), as CI does, so that they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

BUILD_DIR=build scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"

# The readers of outside input under libFuzzer (built with clang): a crash found once stays
# found through the corpus.
scripts/fuzz.sh

if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-sanitize scripts/build.sh -DHEXLARK_SANITIZE=ON -DHEXLARK_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi

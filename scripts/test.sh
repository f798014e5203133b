#!/usr/bin/env bash
# Sets up (what the tests need too, and the benchmarks' needs with HEXLARK_BENCH=ON), builds
# and runs every test, then replays the fuzz corpus and fuzzes each target briefly (most of
# the time it takes: the clang build and 15 seconds for each of the four targets). With
# --sanitize the tests are built and run once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (CI does both). HEXLARK_BENCH=ON builds the benchmarks too
# (in the first build: see scripts/build.sh), as CI does, so that they keep compiling. On a
# terminal the tests' progress is one line, followed by what failed.
set -euo pipefail
cd "$(dirname "$0")/.."
tasks=(tests)
[ "${HEXLARK_BENCH:-}" = ON ] && tasks+=(bench)
scripts/setup.sh "${tasks[@]}"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

BUILD_DIR=build scripts/build.sh -DHEXLARK_TESTS=ON
ctest --test-dir build --progress --output-on-failure -j "$jobs"

# The readers of outside input under libFuzzer (built with clang): a crash found once stays
# found through the corpus.
scripts/fuzz.sh

if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-sanitize scripts/build.sh -DHEXLARK_SANITIZE=ON -DHEXLARK_BENCH=OFF -DHEXLARK_TESTS=ON
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --progress --output-on-failure -j "$jobs"
fi

#!/usr/bin/env bash
# Configures and builds Hexlark into build/ (or the folder given as $BUILD_DIR). The
# benchmarks are built too when $HEXLARK_BENCH is ON (CI and the scripts in bench/ set it);
# options given as arguments go to CMake after it. $HEXLARK_TARGETS, when set, names the
# targets to build (separated by spaces); otherwise every target is built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bench=()
[ -n "${HEXLARK_BENCH:-}" ] && bench=(-DHEXLARK_BENCH="$HEXLARK_BENCH")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${bench[@]}" "$@" >/dev/null
targets=()
for t in ${HEXLARK_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${targets[@]}"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $BUILD_DIR), replays each
# target's seed corpus in fuzz/corpus/ and then fuzzes it for $FUZZ_SECONDS seconds
# (default 15). An input that fails is kept in the build folder's fuzz-artifacts/; once
# the fault is fixed, add the input to the target's corpus folder so that it stays found.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-15}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHEXLARK_FUZZ=ON -DHEXLARK_SANITIZE=ON -DHEXLARK_BENCH=OFF >/dev/null
cmake --build "$build" --target hexlark_fuzzers --parallel

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

for target in Profile HelpFile CliArgs StartMessage Expression Ksy Struct; do
  fuzzer="$build/fuzz/hexlark_fuzz_$target"
  corpus="fuzz/corpus/$target"
  log="$work/$target.log"
  # New inputs go to the scratch folder, never into the repository's corpus.
  mkdir "$work/$target"
  if ! "$fuzzer" -runs=0 "$corpus" >"$log" 2>&1 ||
     ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$artifacts/$target-" "$work/$target" "$corpus" >>"$log" 2>&1; then
    cat "$log"
    echo "fuzz $target: FAILED; the input is in $artifacts" >&2
    exit 1
  fi
  echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "$log" | tail -1 | cut -d' ' -f2) runs, no failure"
done

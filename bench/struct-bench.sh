#!/usr/bin/env bash
# Whole-process times and peak memory of hexlark-cli struct beside the parser the
# reference Kaitai Struct compiler generates in JavaScript, run by node, on three files of
# about 100 MiB in formats of our own (bench/structure/): a long array of small records,
# a table of offsets with a section read at each, and chunks in chunks. Their payloads are
# the machine's own programs and libraries.
#
#   bench/struct-bench.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is the CMake build folder (default: build), built first with the benchmarks;
# ROUNDS the timed rounds (default: 3). The compiler and its runtime come from the npm
# registry into the temporary folder, which is removed afterwards; each parser is compiled
# before the timings. hexlark-cli prints the whole tree as JSON into a file; the node
# program parses and then visits every field and instance, printing only their number, so
# hexlark-cli does the more work. Each round runs both, one after the other, in both
# page-cache states (bench/cache-state.sh); times are medians, the ratio the median of the
# rounds' ratios, and the machine's load heads each state.
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
source "$here/cache-state.sh"
build_benchmarks "$build"
cli=$(realpath "$build/cli/hexlark-cli")
# npm comes with some builds of nodejs and is Debian's npm package beside others.
for tool in node npm python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
python3 -c 'import yaml' 2>/dev/null || { echo "missing python3-yaml" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Installing the compiler and runtime into $work/npm ..." >&2
npm install --prefix "$work/npm" --no-audit --no-fund --silent kaitai-struct-compiler@0.11.0 kaitai-struct@0.11.0 >&2
export NODE_PATH=$work/npm/node_modules

echo "Making the files in $work ..." >&2
libdir=/usr/lib/$(uname -m)-linux-gnu
[ -d "$libdir" ] || libdir=/usr/lib
find /usr/bin "$libdir" -maxdepth 1 -type f -size +4k -print0 | sort -z | xargs -0 cat 2>/dev/null |
    head -c $((16 << 20)) >"$work/fill" || true
python3 "$here/structure/make-files.py" "$work" "$work/fill"

types=(records:Records sections:Sections chunks:Chunks)
for entry in "${types[@]}"; do
    name=${entry%%:*}
    python3 -c 'import json, sys, yaml; json.dump(yaml.safe_load(open(sys.argv[1])), open(sys.argv[2], "w"))' \
        "$here/structure/$name.ksy" "$work/$name.json"
    node "$here/structure/js-compile.js" "$work/$name.json" "$work"
    # Both must read the whole file without an error before they are timed.
    "$cli" struct --format "$here/structure/$name.ksy" "$work/$name.bin" >"$work/$name.json.out"
    node "$here/structure/js-run.js" "$work/${entry##*:}.js" "${entry##*:}" "$work/$name.bin" >/dev/null
done

# measure COMMAND...: "SECONDS PEAK_KIB" of one run, its output into $sink.
sink=$work/out
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$sink" 2>/dev/null
    cat "$work/time"
}

printf '%-9s %-8s %14s %14s %14s %14s %8s\n' format cache hexlark-s hexlark-MiB node-s node-MiB ratio
for state in "${cache_states[@]}"; do
    echo "# $state; load: $(cut -d' ' -f1-3 /proc/loadavg)"
    for entry in "${types[@]}"; do
        name=${entry%%:*}
        type=${entry##*:}
        cache_state "$state" "$work/$name.bin"
        ours_t="" ours_m="" js_t="" js_m=""
        for ((r = 0; r < rounds; r++)); do
            read -r t m < <(measure "$cli" struct --format "$here/structure/$name.ksy" "$work/$name.bin")
            ours_t+="$t"$'\n'
            ours_m+="$m"$'\n'
            read -r t m < <(measure node "$here/structure/js-run.js" "$work/$type.js" "$type" "$work/$name.bin")
            js_t+="$t"$'\n'
            js_m+="$m"$'\n'
        done
        printf '%-9s %-8s %14.2f %14.0f %14.2f %14.0f %8.2f\n' "$name" "$state" \
            "$(printf '%s' "$ours_t" | median)" "$(printf '%s' "$ours_m" | median | awk '{ print $1 / 1024 }')" \
            "$(printf '%s' "$js_t" | median)" "$(printf '%s' "$js_m" | median | awk '{ print $1 / 1024 }')" \
            "$(round_ratio "$ours_t" "$js_t")"
    done
done

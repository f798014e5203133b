#!/usr/bin/env bash
# Whole-program timings of hexlark-cli beside grep, cmp and xxd (ripgrep for reference),
# and the FindResync micro-benchmarks, on files made for the run in a temporary folder.
#
#   bench/compare-tools.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is the CMake build folder (default: build); ROUNDS the timed rounds of each
# case (default: 7). Every round runs the commands of a case one after another, so that
# a machine that is busy now and then slows both alike; the figures are medians of the
# wall-clock times. All files stay in the page cache: the 1 GiB files need about 2.2 GiB
# of free memory and the same on the temporary folder's disk.
set -euo pipefail

build=${1:-build}
rounds=${2:-7}
cli=$build/cli/hexlark-cli
bench=$build/bench/hexlark_bench
for tool in "$cli" "$bench"; do
    [ -x "$tool" ] || { echo "missing $tool: build first (cmake --build $build)" >&2; exit 2; }
done
for tool in grep cmp xxd; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
have_rg=0
command -v rg >/dev/null && have_rg=1

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C # grep's fastest mode: bytes, ASCII case folding

echo "Making the files in $work ..."
head -c 1073741824 /dev/urandom >"$work/random-1g"
cp "$work/random-1g" "$work/copy-1g"
head -c 104857600 "$work/random-1g" >"$work/random-100m"
cat "$work"/* >/dev/null # into the page cache

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall-clock seconds of one run of a command, its output discarded.
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}

# time_case NAME GOAL COMMAND... -- COMMAND... [-- COMMAND...]: the first command is
# hexlark-cli, the second the tool it is measured against, a third one is shown for
# reference. Prints the medians and the ratio to the second.
printf '\n%-34s %12s %12s %8s %6s %s\n' "case" "hexlark-cli" "tool" "ratio" "goal" "(reference)"
failed=0
time_case() {
    local name=$1 goal=$2
    shift 2
    local -a commands=()
    local current=""
    for word in "$@"; do
        if [ "$word" = "--" ]; then
            commands+=("$current")
            current=""
        else
            current+="$(printf '%q ' "$word")"
        fi
    done
    commands+=("$current")
    local n=${#commands[@]} r c
    local -a times
    for ((c = 0; c < n; c++)); do times[c]=""; done
    for ((r = 0; r <= rounds; r++)); do # round 0 warms up
        for ((c = 0; c < n; c++)); do
            local t
            t=$(eval "seconds ${commands[c]}")
            [ "$r" -gt 0 ] && times[c]+="$t"$'\n'
        done
    done
    local ours theirs ref="" ratio ok
    ours=$(printf '%s' "${times[0]}" | median)
    theirs=$(printf '%s' "${times[1]}" | median)
    [ "$n" -gt 2 ] && ref=$(printf '%s' "${times[2]}" | median)
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
    ok=$(awk -v r="$ratio" -v g="$goal" 'BEGIN { print (r <= g) ? "ok" : "MISSED" }')
    [ "$ok" = ok ] || failed=1
    printf '%-34s %10.3f s %10.3f s %8s %6s %s %s\n' "$name" "$ours" "$theirs" "$ratio" "<=$goal" "$ok" \
        "${ref:+(rg $(printf '%.3f' "$ref") s)}"
}

# A pattern that the random file does not hold, in either letter case. Half of its bytes
# are letters; a 4-byte one of them is absent from 1 GiB of random bytes about one time in
# three, so several candidates are tried.
absent() {
    local length=$1 candidate
    for candidate in q7x2kp9m2lwr4vt8 z9k4hx4lrk0w9q7m j3w8jv8wq3zk6tx1 v5m1u7kz0qx4wm2h \
        b2n6d4f8g1h3j5k7 c8v3x5z7l2k4j6h8 r4t6y8u1i3o5p7a9 s1d3f5g7h9j2k4l6 w6e8r1t3y5u7i9o2 \
        m3n5b7v9c2x4z6q8 p9o7i5u3y1t8r6e4 l4k6j8h1g3f5d7s9 a7s9d2f4g6h8j1k3 e2w4q6a8z1x3c5v7 \
        y9t7r5e3w1q8u6i4 n8m6b4v2c9x7z5l3 g5h7j9k2l4z6x8c1 f3d5s7a9q2w4e6r8 o1p3i5u7y9t2r4e6 \
        k7l9z2x4c6v8b1n3; do
        candidate=${candidate:0:$length}
        if ! grep -q -a -F -i "$candidate" "$work/random-1g"; then
            echo "$candidate"
            return
        fi
    done
    echo "no absent pattern of length $length found" >&2
    exit 2
}

big=$work/random-1g
for length in 4 16; do
    pattern=$(absent "$length")
    for icase in "" "-i"; do
        ours=("$cli" find ${icase:+--ignore-case} "$pattern" "$big")
        ref=()
        [ "$have_rg" = 1 ] && ref=(-- rg -c -a -F $icase "$pattern" "$big")
        time_case "find, $length bytes${icase:+, ignoring case}, 1 GiB" 1.0 \
            "${ours[@]}" -- grep -c -a -F $icase "$pattern" "$big" "${ref[@]}"
    done
done
time_case "diff, identical 1 GiB files" 0.5 "$cli" diff "$big" "$work/copy-1g" -- cmp "$big" "$work/copy-1g"
time_case "dump, 100 MiB" 0.2 "$cli" dump "$work/random-100m" -- xxd "$work/random-100m"

echo
echo "FindResync, one call on two blocks of 32,767 bytes (data: 0 random, 1 all agreeing,"
echo "2 two-letter random, 3 period 2 broken every 64 bytes, 4 R/2 bytes inserted):"
"$bench" --benchmark_filter=FindResync 2>/dev/null | grep BM_ || true
exit $failed

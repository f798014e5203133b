#!/usr/bin/env bash
# Find through the program, with its progress dialog shown and pumping events after every
# block, beside hexlark-cli find on the same file in the same run: what showing progress
# costs the user. Files without a match, so that the whole file is searched.
#
#   bench/find-progress.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is the CMake build folder (default: build), which the script first builds with
# the benchmarks; ROUNDS the timed rounds of each case (default: 7). Each round runs the
# program and then hexlark-cli; the figures are medians. The program's figure is from the
# Find dialog's OK to the answer; hexlark-cli's is its wall-clock time. The files (1 GiB
# of random bytes, 1 GiB of this machine's own libraries and programs, 100 MiB of random
# bytes) stay in the page cache; they need about 2.2 GiB of free memory and the same on
# the temporary folder's disk. The program runs on the display of $DISPLAY, or on Qt's
# offscreen platform when there is none.
set -euo pipefail

build=${1:-build}
rounds=${2:-7}
cli=$build/cli/hexlark-cli
program=$build/bench/hexlark_find_bench
source "$(dirname "$0")/timing.sh"
build_benchmarks "$build"
goal=1.25

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-find-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Making the files in $work ..."
head -c 1073741824 /dev/urandom >"$work/random-1g"
head -c 104857600 "$work/random-1g" >"$work/random-100m"
find /usr/lib /usr/bin -type f -size +64k -print0 2>/dev/null | sort -z |
    xargs -0 cat 2>/dev/null | head -c 1073741824 >"$work/real-1g" || true
cat "$work"/* >/dev/null # into the page cache

# A pattern of the given length in bytes, as hexadecimal digits, that the file does not
# hold (in either letter case when ignoring case). Random candidates until one fits.
absent() {
    local file=$1 length=$2 icase=$3 candidate
    for _ in $(seq 50); do
        candidate=$(head -c "$length" /dev/urandom | od -An -tx1 | tr -d ' \n')
        # Status 1: not found.
        if "$cli" find --hex $icase "$candidate" "$file" >/dev/null 2>&1; [ $? -eq 1 ]; then
            echo "$candidate"
            return
        fi
    done
    echo "no absent pattern of $length bytes found in $file" >&2
    exit 2
}

failed=0
run_case() {
    local name=$1 file=$2 length=$3 icase=$4 pattern r ours theirs ratio ok
    pattern=$(absent "$file" "$length" "$icase")
    local program_times="" cli_times=""
    for ((r = 0; r <= rounds; r++)); do # round 0 warms up
        local p start c
        p=$("$program" "$file" "$pattern" $icase 2>/dev/null | awk '{ print $1 }')
        start=$EPOCHREALTIME
        "$cli" find --hex $icase "$pattern" "$file" >/dev/null 2>&1 || true
        c=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }')
        if [ "$r" -gt 0 ]; then
            program_times+="$p"$'\n'
            cli_times+="$c"$'\n'
        fi
    done
    ours=$(printf '%s' "$program_times" | median)
    theirs=$(printf '%s' "$cli_times" | median)
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
    ok=$(awk -v r="$ratio" -v g="$goal" 'BEGIN { print (r <= g) ? "ok" : "MISSED" }')
    [ "$ok" = ok ] || failed=1
    printf '%-40s %10.3f s %10.3f s %7s %6s %s\n' "$name" "$ours" "$theirs" "$ratio" "<=$goal" "$ok"
}

if [ -n "${QT_QPA_PLATFORM:-}" ]; then platform=$QT_QPA_PLATFORM
elif [ -n "${DISPLAY:-}" ]; then platform="xcb on $DISPLAY"
else platform=offscreen; fi
echo "The program on: $platform"
printf '%-40s %12s %12s %7s %6s\n' "case" "program" "hexlark-cli" "ratio" "goal"
run_case "random 1 GiB, 4 bytes" "$work/random-1g" 4 ""
run_case "random 1 GiB, 4 bytes, ignoring case" "$work/random-1g" 4 --ignore-case
run_case "random 1 GiB, 16 bytes" "$work/random-1g" 16 ""
run_case "binaries 1 GiB, 4 bytes" "$work/real-1g" 4 ""
run_case "binaries 1 GiB, 16 bytes, ignoring case" "$work/real-1g" 16 --ignore-case
run_case "random 100 MiB, 4 bytes" "$work/random-100m" 4 ""
exit $failed

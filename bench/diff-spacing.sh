#!/usr/bin/env bash
# hexlark-cli diff beside cmp -l on two 1 GiB files that differ in one byte every N bytes,
# for spacings around the read-ahead's chunk sizes, and on identical files, where it is also
# set beside four threads that only read both files (build/bench/hexlark_read_threads):
#
#   bench/diff-spacing.sh [BUILD_DIR] [ROUNDS]
#
# The files (random bytes and a copy) are made in a temporary folder, which is removed
# afterwards (2 GiB of disk and page cache); the copy's bytes are flipped for each row and
# flipped back after it. The table is run twice, with the files just written and with them
# read back after leaving the page cache (bench/cache-state.sh), each headed by the machine's
# load. Each row first checks that the listing gives the runs that one thread finds
# (build/bench/hexlark_diff_check). Then it runs the commands one after another in every
# round (the first round warms up): median wall-clock seconds, and the median of the ratios
# within the rounds. One more run of hexlark-cli under strace counts the threads it creates
# and the bytes its reads return. Outputs go to a file. Exits 1 when a goal is missed: at
# most 0.3 of cmp -l's time in every row, no row slower per GiB than twice the identical
# files, and the identical files at most 1.25 times the four threads' reading; 3 when a
# listing differs from one thread's.
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
cli=$build/cli/hexlark-cli
source "$(dirname "$0")/timing.sh"
source "$(dirname "$0")/cache-state.sh"
check=$build/bench/hexlark_diff_check
reader=$build/bench/hexlark_read_threads
build_benchmarks "$build"
for tool in cmp strace perl; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
gib=1073741824
echo "Making the files in $work ..."
head -c $gib /dev/urandom >"$work/a"
cp "$work/a" "$work/b"

# Flips (xor 0xFF) the bytes at N, 2N, ... of the file.
flip() {
    perl -e 'my ($path, $n) = @ARGV; open(my $f, "+<:raw", $path) or die;
             my $size = -s $f; my $b;
             for (my $at = $n; $at < $size; $at += $n) {
                 sysseek($f, $at, 0); sysread($f, $b, 1); sysseek($f, $at, 0);
                 syswrite($f, chr(ord($b) ^ 0xFF));
             }' "$1" "$2"
}

sink=$work/out

failed=0
rows=(0 4096 65536 1048575 1048576 1048577 1073741 16777216)
for state in "${cache_states[@]}"; do
    cache_state "$state" "$work/a" "$work/b"
    echo
    echo "Files $state; load average $(cut -d' ' -f1-3 /proc/loadavg) before the table"
    printf '%-10s %8s | %8s %8s %6s | %7s %8s %9s\n' spacing runs hexlark "cmp -l" ratio threads "GiB read" "reads"
    identical=""
    for n in "${rows[@]}"; do
        [ "$n" -gt 0 ] && flip "$work/b" "$n"
        cache_keep "$state" "$work/a" "$work/b"
        "$check" "$work/a" "$work/b" >"$sink" || { cat "$sink" >&2; exit 3; }
        t0="" t1="" t2=""
        for ((r = 0; r <= rounds; r++)); do
            a=$(seconds "$cli" diff "$work/a" "$work/b")
            b=$(seconds cmp -l "$work/a" "$work/b")
            [ "$n" = 0 ] && c=$(seconds "$reader" 4 "$work/a" "$work/b")
            if [ "$r" -gt 0 ]; then
                t0+="$a"$'\n'
                t1+="$b"$'\n'
                [ "$n" = 0 ] && t2+="$c"$'\n'
            fi
        done
        runs=$("$cli" diff "$work/a" "$work/b" | wc -l || true)
        strace -f -qq -e trace=read,pread64,clone,clone3 -o "$work/trace" "$cli" diff "$work/a" "$work/b" \
            >/dev/null || true
        counts=$(awk '!/ = [0-9]+$/ { next } /clone/ { threads++; next } /read/ { bytes += $NF; reads++ }
                      END { printf "%d %.3f %d", threads, bytes / 1073741824, reads }' "$work/trace")
        ours=$(printf '%s' "$t0" | median)
        r=$(round_ratio "$t0" "$t1")
        ok=ok
        if [ "$n" = 0 ]; then
            identical=$ours
            reading=$(round_ratio "$t0" "$t2")
            awk -v r="$reading" 'BEGIN { exit !(r <= 1.25) }' || { ok=MISSED; failed=1; }
            note=$(printf '%s: %.3f s for the four threads reading, ratio %.2f' "$ok" \
                "$(printf '%s' "$t2" | median)" "$reading")
        else
            if ! awk -v r="$r" -v t="$ours" -v i="$identical" 'BEGIN { exit !(r <= 0.3 && t <= 2 * i) }'; then
                ok=MISSED
                failed=1
            fi
            note=$ok
        fi
        read -r threads bytes reads <<<"$counts"
        printf '%-10s %8s | %8.3f %8.3f %6.2f | %7s %8s %9s %s\n' "$([ "$n" = 0 ] && echo identical || echo "$n")" \
            "$runs" "$ours" "$(printf '%s' "$t1" | median)" "$r" "$threads" "$bytes" "$reads" "$note"
        [ "$n" -gt 0 ] && flip "$work/b" "$n"
    done
    echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the table"
done
exit $failed

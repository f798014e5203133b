#!/usr/bin/env bash
# Printing whole files to PDF as File > Print does on a PDF printer, beside what a user
# would do instead: xxd piped into the print system's own text-to-PDF filter.
#
#   bench/print-bench.sh [BUILD_DIR] [ROUNDS]
#
# For each file it prints the pages, the median wall-clock seconds of ROUNDS runs
# (default 3) and the peak resident memory. The goal is at most 10 s for 1 MiB, and a
# peak that does not grow with the number of pages. Exits 1 when a goal is missed.
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
bench=$build/bench/hexlark_print_bench
source "$(dirname "$0")/timing.sh"
build_benchmarks "$build"
filter=/usr/sbin/cupsfilter
have_filter=0
[ -x "$filter" ] && command -v xxd >/dev/null && [ -x /usr/bin/time ] && have_filter=1

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-print-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

mib=1048576
head -c $mib /dev/urandom >"$work/random-1m"
head -c $((mib / 4)) /dev/urandom >"$work/random-256k"
head -c $((4 * mib)) /dev/urandom >"$work/random-4m"
head -c $mib /dev/zero >"$work/zeros-1m"
# Real data: the start of this machine's own programs.
cat "$bench" /usr/bin/* 2>/dev/null | head -c $mib >"$work/programs-1m" || true
cat "$work"/* >/dev/null

status=0
printf '%-14s %-6s %7s %9s %10s   %s\n' "file" "paper" "pages" "seconds" "peak MiB" "xxd | texttopdf: pages, seconds, peak MiB"
for name in random-256k random-1m random-4m zeros-1m programs-1m; do
    file=$work/$name
    for paper in letter a4; do
        times=()
        for ((r = 0; r < rounds; r++)); do
            read -r pages secs peak < <("$bench" "$file" "$work/out.pdf" "$paper" 2>/dev/null)
            times+=("$secs")
        done
        med=$(printf '%s\n' "${times[@]}" | median)
        other=""
        if [ $have_filter = 1 ] && [ "$paper" = letter ]; then
            xxd "$file" >"$work/dump.txt"
            ftimes=()
            for ((r = 0; r < rounds; r++)); do
                /usr/bin/time -f "%e %M" -o "$work/time.txt" \
                    "$filter" -i text/plain -m application/pdf "$work/dump.txt" >"$work/xxd.pdf" 2>/dev/null
                read -r fsecs fpeak <"$work/time.txt"
                ftimes+=("$fsecs")
            done
            fpages=$(pdfinfo "$work/xxd.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
            other=$(printf '%s, %s, %.1f' "${fpages:-?}" "$(printf '%s\n' "${ftimes[@]}" | median)" \
                "$(awk -v k="$fpeak" 'BEGIN { print k / 1024 }')")
        fi
        printf '%-14s %-6s %7s %9s %10.1f   %s\n' "$name" "$paper" "$pages" "$med" \
            "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$other"
        case $name in *-1m)
            awk -v s="$med" 'BEGIN { exit !(s > 10) }' && { echo "  goal missed: over 10 s"; status=1; } ;;
        esac
        peaks+=("$peak")
    done
done
# The peak may not grow with the pages: 4 MiB against 256 KiB, within 8 MiB.
lo=${peaks[0]}
hi=${peaks[4]}
if [ $((hi - lo)) -gt 8192 ]; then
    echo "goal missed: the peak grows with the pages ($lo KiB to $hi KiB)"
    status=1
fi
exit $status

#!/usr/bin/env bash
# Whole-program timings of hexlark-cli beside grep, cmp and xxd (ripgrep for reference),
# the window's Find and Find Again beside the reads they cannot avoid, and the FindResync
# micro-benchmarks, on files made for the run in a temporary folder.
#
#   bench/compare-tools.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is the CMake build folder (default: build), which the script first builds with
# the benchmarks; ROUNDS the timed rounds of each case (default: 5). Every round runs the
# commands of a case one after another, so that a machine that is busy now and then slows
# all alike; the times are medians of the wall-clock times, the ratios medians of the
# ratios within each round. Everything but the micro-benchmarks runs twice, with the files
# just written and with them read back after leaving the page cache (bench/cache-state.sh),
# each headed by the machine's load; each find case first checks its count against the
# offsets the one-thread backward search lists, the comparison its listing against one
# thread's runs. The search runs on two 1 GiB files, random bytes and the
# system's own programs and libraries concatenated; with the copy for the comparison and a
# 100 MiB file they need about 3.2 GiB of free memory and the same on the temporary
# folder's disk. Outputs go to a file: GNU grep stops at the first match when its output
# is /dev/null.
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
cli=$build/cli/hexlark-cli
bench=$build/bench/hexlark_bench
loop=$build/bench/hexlark_block_loop
source "$(dirname "$0")/timing.sh"
source "$(dirname "$0")/cache-state.sh"
reader=$build/bench/hexlark_read_threads
check=$build/bench/hexlark_diff_check
build_benchmarks "$build"
for tool in grep cmp xxd; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
have_rg=0
command -v rg >/dev/null && have_rg=1

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C # grep's fastest mode: bytes, ASCII case folding

gib=1073741824
echo "Making the files in $work ..."
head -c $gib /dev/urandom >"$work/random-1g"
cp "$work/random-1g" "$work/copy-1g"
head -c 104857600 "$work/random-1g" >"$work/random-100m"
# The machine's own programs and libraries in name order, repeated until there is 1 GiB.
libdir=/usr/lib/$(uname -m)-linux-gnu
[ -d "$libdir" ] || libdir=/usr/lib
find /usr/bin /usr/sbin "$libdir" -maxdepth 1 -type f -size +4k -print0 | sort -z >"$work/list"
total=$(xargs -0 stat -c %s <"$work/list" | awk '{ s += $1 } END { print s }')
passes=$(((gib + total - 1) / total))
for ((pass = 0; pass < passes; pass++)); do xargs -0 cat <"$work/list"; done 2>/dev/null |
    head -c $gib >"$work/binaries-1g" || true
[ "$(stat -c %s "$work/binaries-1g")" = $gib ] || { echo "could not make binaries-1g" >&2; exit 2; }
"$cli" dump "$work/random-100m" >"$work/dump-100m" # what cat writes beside the dump

sink=$work/out

failed=0
# medians COMMAND... [-- COMMAND...]: runs the commands in alternating rounds and sets
# med[0..] to their medians.
medians() {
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
    local n=${#commands[@]} r c t
    local -a times
    for ((c = 0; c < n; c++)); do times[c]=""; done
    for ((r = 0; r <= rounds; r++)); do # round 0 warms up
        for ((c = 0; c < n; c++)); do
            t=$(eval "seconds ${commands[c]}")
            [ "$r" -gt 0 ] && times[c]+="$t"$'\n'
        done
    done
    med=()
    runs=()
    for ((c = 0; c < n; c++)); do
        med[c]=$(printf '%s' "${times[c]}" | median)
        runs[c]=${times[c]}
    done
}

# ratio A B: the median over the rounds of the last medians call of command A's time over
# command B's. The two ran one after the other in each round, so a round in which the
# machine was slower (here the same reads took from 0.15 to 0.23 s) slows both alike.
ratio() {
    round_ratio "${runs[$1]}" "${runs[$2]}" | awk '{ printf "%.2f", $1 }'
}
within() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g) ? "ok" : "MISSED" }'; }

# time_case NAME GOAL COMMAND... -- COMMAND... [-- COMMAND...]: the first command is
# hexlark-cli, the second the tool it is measured against, a third one is shown for
# reference. Prints the medians and the ratio to the second.
time_case() {
    local name=$1 goal=$2 r ok
    shift 2
    medians "$@"
    r=$(ratio 0 1)
    ok=$(within "$r" "$goal")
    [ "$ok" = ok ] || failed=1
    printf '%-34s %10.3f s %10.3f s %8s %6s %s %s\n' "$name" "${med[0]}" "${med[1]}" "$r" "<=$goal" \
        "$ok" "${med[2]:+(rg $(printf '%.3f' "${med[2]}") s)}"
}

# The pattern classes, 32 bytes each in hexadecimal; a pattern of m bytes is the first m.
# Letters and digits, letters with punctuation, one repeated letter, and the bytes most
# common in executables: zeros, 0xFF, and x86-64 instruction bytes (48 8B is mov).
hex_of() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }
classes=(
    "alnum:$(hex_of Qz7xKp9m2LwR4vT8aB3cD5eF6gH1jN0y)"
    "punct:$(hex_of 'a;b#c:D!e?f%G&h*i(j)k[l]M{n}o<p>')"
    "aaaa:$(hex_of aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa)"
    "00:$(printf '00%.0s' {1..32})"
    "ff:$(printf 'ff%.0s' {1..32})"
    "488b:488b45f80000ffff4889c7e800000000ff15488b050000ff4883c408c39000ff"
)

for state in "${cache_states[@]}"; do
    cache_state "$state" "$work"/*-1g "$work/random-100m" "$work/dump-100m"
    echo
    echo "Files $state; load average $(cut -d' ' -f1-3 /proc/loadavg) before the tables"
    sink=$work/out
    echo
    echo "find: hexlark-cli find --count beside grep -c -a -F (goal: ratio <= 1.0) and rg -c -a;"
    echo "loop: the window's Find, then Find Again until nothing is found or 10,000 matches are,"
    echo "each with its open, read and close around every block, beside those opens, reads and"
    echo "closes alone (goal: ratio <= 1.25). Seconds, medians of $rounds rounds."
    printf '\n%-8s %-6s %2s %-2s %10s | %7s %7s %5s %7s %5s | %7s %7s %5s\n' file class m i matches \
        hexlark grep ratio rg ratio loop reads ratio
    for file in random-1g binaries-1g; do
        big=$work/$file
        for entry in "${classes[@]}"; do
            class=${entry%%:*}
            cycle=${entry#*:}
            for m in 1 2 4 8 16 32; do
                hex=${cycle:0:$((2 * m))}
                printf "$(echo "$hex" | sed 's/../\\x&/g')" >"$work/pattern"
                regex="(?-u)$(echo "$hex" | sed 's/../\\x&/g')"
                for icase in "" "-i"; do
                    cache_keep "$state" "$big"
                    ours=("$cli" find --count ${icase:+--ignore-case} --hex "$hex" "$big")
                    ref=()
                    [ "$have_rg" = 1 ] && ref=(-- rg -c -a $icase "$regex" "$big")
                    matches=$("${ours[@]}" || true)
                    listed=$({ "$cli" find --backward ${icase:+--ignore-case} --hex "$hex" "$big" || true; } | wc -l)
                    if [ "$matches" != "$listed" ]; then
                        echo "$file $class $m ${icase:--}: find --count says $matches, the backward search lists $listed" >&2
                        exit 3
                    fi
                    # Where each of the window's searches stops, for the reads alone to stop there.
                    "$loop" search "$hex" "$big" ${icase:+--ignore-case} --marks "$work/marks" >/dev/null
                    medians "${ours[@]}" -- grep -c -a -F $icase -f "$work/pattern" "$big" \
                        -- "$loop" search "$hex" "$big" ${icase:+--ignore-case} \
                        -- "$loop" read "$hex" "$big" --marks "$work/marks" "${ref[@]}"
                    r1=$(ratio 0 1)
                    r2=$(ratio 2 3)
                    rg_time="" rg_ratio=""
                    if [ "$have_rg" = 1 ]; then
                        rg_time=$(printf '%.3f' "${med[4]}")
                        rg_ratio=$(ratio 0 4)
                    fi
                    ok1=$(within "$r1" 1.0)
                    ok2=$(within "$r2" 1.25)
                    [ "$ok1" = ok ] && [ "$ok2" = ok ] || failed=1
                    printf '%-8s %-6s %2s %-2s %10s | %7.3f %7.3f %5s %7s %5s | %7.3f %7.3f %5s %s\n' \
                        "${file%-1g}" "$class" "$m" "${icase:--}" "$matches" "${med[0]}" "${med[1]}" \
                        "$r1" "$rg_time" "$rg_ratio" "${med[2]}" "${med[3]}" "$r2" \
                        "$([ "$ok1$ok2" = okok ] || echo "MISSED")"
                done
            done
        done
    done

    echo
    big=$work/random-1g
    sink=/dev/null # cmp and xxd have no shortcut for it, and the dump is large
    printf '%-34s %12s %12s %8s %6s %s\n' "case" "hexlark-cli" "tool" "ratio" "goal"
    cache_keep "$state" "$big" "$work/copy-1g" "$work/random-100m" "$work/dump-100m"
    "$check" "$big" "$work/copy-1g" >/dev/null || { echo "the listing differs from one thread's" >&2; exit 3; }
    time_case "diff, identical 1 GiB files" 0.5 "$cli" diff "$big" "$work/copy-1g" -- cmp "$big" "$work/copy-1g"
    time_case "diff, beside four threads reading" 1.25 "$cli" diff "$big" "$work/copy-1g" -- "$reader" 4 "$big" "$work/copy-1g"
    time_case "dump, 100 MiB" 0.2 "$cli" dump "$work/random-100m" -- xxd "$work/random-100m"
    # Into a file, beside cat writing the same text to the same file system.
    time_case "dump, 100 MiB, into a file" 1.2 sh -c "\"\$0\" dump \"\$1\" >\"\$2\"" "$cli" "$work/random-100m" "$work/out-dump" \
        -- sh -c "cat \"\$0\" >\"\$1\"" "$work/dump-100m" "$work/out-cat"
    rm -f "$work/out-dump" "$work/out-cat"

    echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the tables"
done

echo
echo "FindResync, one call on two blocks of 32,767 bytes (data: 0 random, 1 all agreeing,"
echo "2 two-letter random, 3 period 2 broken every 64 bytes, 4 R/2 bytes inserted):"
"$bench" --benchmark_filter=FindResync 2>/dev/null | grep BM_ || true
exit $failed

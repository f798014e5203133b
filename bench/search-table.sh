#!/usr/bin/env bash
# hexlark-cli find --count beside grep and ripgrep on three 1 GiB files: random bytes, the
# machine's programs and libraries, and its text (headers, documentation, manual pages), with
# eight patterns, each with and without letter case:
#
#   bench/search-table.sh [BUILD_DIR] [ROUNDS]
#
# The files are made in a temporary folder, which is removed afterwards (3 GiB of disk and
# of page cache). The table is run twice, with the files just written and with them read
# back after leaving the page cache (bench/cache-state.sh), each headed by the machine's load.
# Each case first checks hexlark-cli's count against the offsets its one-thread backward
# search lists. Then it runs the three commands one after another in every round (the
# first round warms up); the times are medians of wall-clock seconds, the ratios medians of
# the ratios within each round. Outputs go to a file (GNU grep stops at the first match when
# its output is /dev/null). Exits 1 when hexlark-cli is slower than ripgrep in a case, and 3
# when a count is wrong.
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
cli=$build/cli/hexlark-cli
source "$(dirname "$0")/timing.sh"
source "$(dirname "$0")/cache-state.sh"
build_benchmarks "$build"
for tool in grep rg; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh bench installs it)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
gib=1073741824

# Repeats what the command writes until there is 1 GiB of it.
fill() {
    local out=$1 total passes pass
    shift
    "$@" >"$work/once" 2>/dev/null || true
    total=$(stat -c %s "$work/once")
    passes=$(((gib + total - 1) / total))
    for ((pass = 0; pass < passes; pass++)); do cat "$work/once"; done | head -c $gib >"$out" || true
    rm -f "$work/once"
}
binaries() {
    local libdir=/usr/lib/$(uname -m)-linux-gnu
    [ -d "$libdir" ] || libdir=/usr/lib
    find /usr/bin /usr/sbin "$libdir" -maxdepth 1 -type f -size +4k -print0 | sort -z | xargs -0 cat
}
text() {
    find /usr/include /usr/share/doc -type f ! -name '*.gz' -size +0 -print0 | sort -z | xargs -0 cat
    find /usr/share/man -type f -name '*.gz' -print0 | sort -z | xargs -0 zcat
}

echo "Making the files in $work ..."
head -c $gib /dev/urandom >"$work/random"
fill "$work/binaries" binaries
fill "$work/text" text

sink=$work/out

hex_of() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }
patterns=(
    "rare 4:$(hex_of Qz7x)"
    "common 4:$(hex_of 'the ')"
    "one byte:$(hex_of e)"
    "16 bytes:$(hex_of 'Copyright (C) 20')"
    "32 zeros:$(printf '00%.0s' {1..32})"
    "absent 16:$(hex_of Qz7xKp9m2LwR4vT8)"
    "code, 2 bytes:488b"
    "code, 4 bytes:554889e5"
)

above=0
for state in "${cache_states[@]}"; do
    cache_state "$state" "$work/random" "$work/binaries" "$work/text"
    echo
    echo "Files $state; load average $(cut -d' ' -f1-3 /proc/loadavg) before the table"
    printf '%-9s %-14s %-2s %10s | %7s %7s %7s | %6s %6s\n' file pattern i matches hexlark grep rg \
        /grep /rg
    for file in random binaries text; do
        for entry in "${patterns[@]}"; do
            name=${entry%%:*}
            hex=${entry#*:}
            printf "$(echo "$hex" | sed 's/../\\x&/g')" >"$work/pattern"
            regex="(?-u)$(echo "$hex" | sed 's/../\\x&/g')"
            for icase in "" "-i"; do
                cache_keep "$state" "$work/$file"
            ours=("$cli" find --count ${icase:+--ignore-case} --hex "$hex" "$work/$file")
                matches=$("${ours[@]}" || true)
                listed=$({ "$cli" find --backward ${icase:+--ignore-case} --hex "$hex" "$work/$file" || true; } | wc -l)
                if [ "$matches" != "$listed" ]; then
                    echo "$file $name ${icase:--}: find --count says $matches, the backward search lists $listed" >&2
                    exit 3
                fi
                t0="" t1="" t2=""
                for ((r = 0; r <= rounds; r++)); do
                    a=$(seconds "${ours[@]}")
                    b=$(seconds grep -c -a -F $icase -f "$work/pattern" "$work/$file")
                    c=$(seconds rg -c -a $icase "$regex" "$work/$file")
                    if [ "$r" -gt 0 ]; then
                        t0+="$a"$'\n'
                        t1+="$b"$'\n'
                        t2+="$c"$'\n'
                    fi
                done
                rg_ratio=$(round_ratio "$t0" "$t2")
                mark=""
                if awk -v r="$rg_ratio" 'BEGIN { exit !(r > 1.0) }'; then
                    mark="above rg"
                    above=1
                fi
                printf '%-9s %-14s %-2s %10s | %7.3f %7.3f %7.3f | %6.2f %6.2f %s\n' "$file" "$name" \
                    "${icase:--}" "$matches" "$(printf '%s' "$t0" | median)" \
                    "$(printf '%s' "$t1" | median)" "$(printf '%s' "$t2" | median)" \
                    "$(round_ratio "$t0" "$t1")" "$rg_ratio" "$mark"
            done
        done
    done
    echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the table"
done
exit $above

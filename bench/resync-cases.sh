#!/usr/bin/env bash
# hexlark-cli diff at a large capture range on files that stop agreeing, where the search for
# the point where they agree again does the work, beside cmp -l (which lists every differing
# byte and never looks for one):
#
#   bench/resync-cases.sh [BUILD_DIR] [ROUNDS]
#
# The cases: 8,000 and 32,777 bytes that never agree (all 00 against all FF: a difference at
# every byte), two random 4 MiB files, and the first 4 MiB of two of this machine's own
# libraries, each at --capture 65535 and at the default 250. Each round runs both commands one
# after another (the first round warms up), on files just written and again after their pages
# were dropped from the cache; the figures are the medians of wall-clock seconds and of the
# ratios within the rounds. With HEXLARK_CLI_BEFORE naming an older hexlark-cli, that one is
# run once in each case too, on the files just written, given at most 600 s, and its output
# compared with this one's.
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
source "$(dirname "$0")/timing.sh"
build_benchmarks "$build"
cli=$(realpath "$build/cli/hexlark-cli")
before=${HEXLARK_CLI_BEFORE:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
sink=$work/sink
for n in 8000 32777; do
    head -c "$n" /dev/zero >"$work/zeros-$n"
    head -c "$n" /dev/zero | tr '\0' '\377' >"$work/ones-$n"
done
head -c 4194304 /dev/urandom >"$work/random-a"
head -c 4194304 /dev/urandom >"$work/random-b"
libdir=$(dirname "$(ldd "$cli" | awk '/libc\.so/ { print $3 }')")
# The two largest libraries of the machine: after their first bytes they never agree for long.
mapfile -t libs < <(find "$libdir" -maxdepth 1 -type f -name '*.so*' -size +4M -printf '%s %p\n' |
    sort -rn | awk '{ print $2 }' | head -2)
head -c 4194304 "${libs[0]}" >"$work/library-a"
head -c 4194304 "${libs[1]}" >"$work/library-b"

# Drops the file's pages from the cache (GNU dd's nocache with nothing read).
evict() { for f in "$@"; do dd if="$f" iflag=nocache count=0 status=none; done; }

echo "| case | capture | cache | hexlark-cli diff | cmp -l | ratio | runs |${before:+ before |}"
echo "|---|---|---|---|---|---|---|${before:+---|}"
row() { # name a b capture
    local name=$1 a=$2 b=$3 capture=$4 cache
    for cache in written dropped; do
        local ours="" theirs="" k
        for k in $(seq 0 "$rounds"); do
            [ "$cache" = dropped ] && evict "$a" "$b"
            local t1 t2
            t1=$(seconds "$cli" diff --capture "$capture" "$a" "$b")
            [ "$cache" = dropped ] && evict "$a" "$b"
            t2=$(seconds cmp -l "$a" "$b")
            [ "$k" -eq 0 ] && continue
            ours+="$t1"$'\n' theirs+="$t2"$'\n'
        done
        local runs old=""
        runs=$("$cli" diff --capture "$capture" "$a" "$b" | wc -l || true)
        if [ -n "$before" ] && [ "$cache" = written ]; then
            local start=$EPOCHREALTIME
            local status=0
            timeout 600 "$before" diff --capture "$capture" "$a" "$b" >"$work/before.out" || status=$?
            old=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
            "$cli" diff --capture "$capture" "$a" "$b" >"$work/after.out" || true
            if [ "$status" -eq 124 ]; then
                old="over 600"
            elif ! cmp -s "$work/before.out" "$work/after.out"; then
                old="$old (other output)"
            fi
            old=" $old s |"
        elif [ -n "$before" ]; then
            old=" |"
        fi
        printf '| %s | %s | %s | %.3f s | %.3f s | %.2f | %s |%s\n' "$name" "$capture" "$cache" \
            "$(printf '%s' "$ours" | median)" "$(printf '%s' "$theirs" | median)" \
            "$(round_ratio "$ours" "$theirs")" "$runs" "$old"
    done
}
for capture in 65535 250; do
    row "8,000 bytes, never agreeing" "$work/zeros-8000" "$work/ones-8000" "$capture"
    row "32,777 bytes, never agreeing" "$work/zeros-32777" "$work/ones-32777" "$capture"
    row "random, 4 MiB" "$work/random-a" "$work/random-b" "$capture"
    row "two libraries, 4 MiB" "$work/library-a" "$work/library-b" "$capture"
done
echo "libraries: ${libs[*]}"

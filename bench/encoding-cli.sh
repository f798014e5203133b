#!/usr/bin/env bash
# hexlark-cli in a text encoding beside the same work without one, in alternating pairs:
# dump --encoding UTF-8 beside the plain dump, and find --encoding UTF-16LE beside the same
# pattern given as hexadecimal bytes. On Japanese prose with ASCII words (made here, in
# UTF-8 and UTF-16LE), a copy of the largest library of the machine and random bytes, in
# both page-cache states (bench/cache-state.sh): just written, and read back after leaving
# the cache.
# Usage: bench/encoding-cli.sh [BUILD_DIR] [PAIRS]
set -euo pipefail
source "$(dirname "$0")/cache-state.sh"
build=${1:-build-bench}
pairs=${2:-5}
cli="$build/cli/hexlark-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY2'
import random, sys
words = ["日本語のテキストを表示します。", "ファイルの内容", " hexlark ", "文字コード", "は", "を",
         "UTF-8 ", "と", "Shift_JIS", "、", "変換", "\n", "漢字とかな", " file ", "東京都", "プログラム"]
random.seed(31)
text = "".join(random.choice(words) for _ in range(2_500_000))
open(sys.argv[1] + "/prose-utf8.txt", "w", encoding="utf-8").write(text)
open(sys.argv[1] + "/prose-utf16.txt", "wb").write(text.encode("utf-16-le"))
open(sys.argv[1] + "/random.bin", "wb").write(random.randbytes(24 << 20))
PY2
lib=$(find /usr/lib -type f -name '*.so*' -size +20M 2>/dev/null | head -1)
cp "$lib" "$work/$(basename "$lib")"
lib="$work/$(basename "$lib")"

seconds() { # the best of one run, in seconds
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null || [ $? -eq 1 ]
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

median() { tr ' ' '\n' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

pair() { # name, then the plain command and the encoded one separated by --; each pair runs
    # them in turn, the first pair plain first, the next encoded first
    local name=$1; shift
    local plain=() enc=() seen=0
    for a in "$@"; do
        if [ "$a" = "--" ]; then seen=1; continue; fi
        if [ $seen -eq 0 ]; then plain+=("$a"); else enc+=("$a"); fi
    done
    local ratios=() ps=() es=() p e k
    for k in $(seq "$pairs"); do
        if [ $((k % 2)) -eq 1 ]; then
            p=$(seconds "${plain[@]}"); e=$(seconds "${enc[@]}")
        else
            e=$(seconds "${enc[@]}"); p=$(seconds "${plain[@]}")
        fi
        ps+=("$p"); es+=("$e")
        ratios+=("$(echo "scale=3; $e / $p" | bc)")
    done
    printf '%s: median %.3f s plain, %.3f s encoded, ratio %s; ratios %s\n' "$name" \
        "$(echo "${ps[*]}" | median)" "$(echo "${es[*]}" | median)" "$(echo "${ratios[*]}" | median)" "${ratios[*]}"
}

for state in written read; do
    cache_state "$state" "$work"/*
    echo "page cache: $state; load: $(cut -d' ' -f1-3 /proc/loadavg)"
    for f in "$work/prose-utf8.txt" "$lib" "$work/random.bin"; do
        pair "dump UTF-8 $(basename "$f") ($(stat -c %s "$f") bytes)" \
            "$cli" dump "$f" -- "$cli" dump --encoding UTF-8 "$f"
    done
    hex=$(printf '変換' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n')
    pair "find UTF-16LE '変換' in prose ($(stat -c %s "$work/prose-utf16.txt") bytes)" \
        "$cli" find --count --hex "$hex" "$work/prose-utf16.txt" -- \
        "$cli" find --count --encoding UTF-16LE 変換 "$work/prose-utf16.txt"
    pair "find UTF-16LE 'file' in prose" \
        "$cli" find --count --hex "$(printf 'file' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n')" \
        "$work/prose-utf16.txt" -- "$cli" find --count --encoding UTF-16LE file "$work/prose-utf16.txt"
    pair "find UTF-16LE --ignore-case 'File' in prose" \
        "$cli" find --count --ignore-case --hex "$(printf 'File' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n')" \
        "$work/prose-utf16.txt" -- "$cli" find --count --ignore-case --encoding UTF-16LE File "$work/prose-utf16.txt"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env bash
# Peak memory a node of the structure engine's tree takes: hexlark-cli struct --eval (the
# whole file parsed, no JSON printed) on files whose trees have more than 10 million nodes,
# in three shapes (bench/structure/): `records`, 64-byte records of six fields (about 100
# MiB); `bytes`, a node for every byte (12 MB); `pairs`, an object holding one u2 for every
# two bytes (24 MB). The bytes are the machine's own programs and libraries. Prints the peak
# resident memory, the nodes (as the format gives them for the file's size), the bytes a
# node of the whole process and beyond an empty file's run; the goal is at most 100.
#
#   bench/struct-memory.sh [BUILD_DIR]
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
build_benchmarks "$build"
cli=$(realpath "$build/cli/hexlark-cli")
work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

libdir=/usr/lib/$(uname -m)-linux-gnu
[ -d "$libdir" ] || libdir=/usr/lib
find /usr/bin "$libdir" -maxdepth 1 -type f -size +4k -print0 | sort -z | xargs -0 cat 2>/dev/null |
    head -c $((32 << 20)) >"$work/fill" || true
python3 "$here/structure/make-files.py" "$work" "$work/fill"
head -c 12000000 "$work/fill" >"$work/bytes.bin"
tail -c 24000000 "$work/fill" >"$work/pairs.bin"
truncate -s $(($(stat -c %s "$work/pairs.bin") / 2 * 2)) "$work/pairs.bin"
: >"$work/empty.bin"
records=$((($(stat -c %s "$work/records.bin") - 4) / 64))
bytes=$(stat -c %s "$work/bytes.bin")
pairs=$(($(stat -c %s "$work/pairs.bin") / 2))

# peak FORMAT FILE: the peak resident KiB of a parse of FILE.
peak() {
    /usr/bin/time -f '%M' -o "$work/time" "$cli" struct --format "$here/structure/$1.ksy" --eval 1 "$2" >/dev/null
    cat "$work/time"
}

echo "# load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %12s %10s %12s %14s %6s\n' shape nodes peak-MiB bytes/node beyond-empty goal
for entry in "records:$((3 + 7 * records))" "bytes:$((2 + bytes))" "pairs:$((2 + 2 * pairs))"; do
    name=${entry%%:*}
    nodes=${entry##*:}
    kib=$(peak "$name" "$work/$name.bin")
    empty=$(peak "$name" "$work/empty.bin")
    awk -v n="$name" -v nodes="$nodes" -v kib="$kib" -v empty="$empty" 'BEGIN {
        total = kib * 1024 / nodes; beyond = (kib - empty) * 1024 / nodes
        printf "%-8s %12d %10.0f %12.1f %14.1f %6s\n", n, nodes, kib / 1024, total, beyond, total <= 100 ? "ok" : "MISSED"
    }'
done
echo "# load: $(cut -d' ' -f1-3 /proc/loadavg)"

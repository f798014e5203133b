#!/usr/bin/env bash
# Fails when a file includes a header of a higher layer. The program folders are listed
# from the bottom up: each may include its own folder and the folders before it. core/ is
# the leaf of shared vocabulary and includes nothing else of ours. hexlark-cli uses the
# engines only (its target links no Qt, so a window header would not even compile);
# tests, benchmarks and fuzzers may include anything.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

order=(core platform resources view widgets search compare print settings app)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
rank[cli]=${rank[settings]}

status=0
while IFS= read -r file; do
    from=${file%%/*}
    [ -n "${rank[$from]+x}" ] || continue
    case $file in *_test.cpp) continue ;; esac
    while IFS= read -r line; do
        target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$line")
        to=${target%%/*}
        [ "$to" = "$from" ] && continue
        if [ -z "${rank[$to]+x}" ] || [ "$to" = cli ] || [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
            echo "$file: includes $target, which $from/ may not include" >&2
            status=1
        fi
    done < <(grep -E '^#include "' "$file" || true)
done < <(git ls-files --cached --others --exclude-standard '*.h' '*.cpp')
exit $status

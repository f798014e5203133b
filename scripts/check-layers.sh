#!/usr/bin/env bash
# Fails when a file includes a header of a folder it may not use. The program folders are
# ranked from the bottom up: each may include its own folder and the folders ranked below
# it. core/ is the leaf of shared vocabulary and includes nothing else of ours. The four
# subsystems share one rank with copying and the inspecting windows, the other features
# the frame offers on a dump window, so none includes another: what two of them need sits
# in a lower folder. hexlark-cli uses the engines only (its target links no Qt, so a window
# header would not even compile) and shares app/'s rank, so neither includes the other;
# tests, benchmarks and fuzzers may include anything.
#
# The files are found with find rather than git, which a user's machine may lack, and all
# their includes are read by one awk.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Ranks from the bottom up; the folders of one rank include none of each other.
ranks=(core=0 platform=1 resources=2 view=3 widgets=4
       search=5 compare=5 print=5 settings=5 edit=5 inspect=5
       app=6 cli=6)
folders=()
for folder in "${ranks[@]%=*}"; do
    [ -d "$folder" ] && folders+=("$folder")
done
files=()
if [ ${#folders[@]} -gt 0 ]; then
    mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) \
        ! -name '*_test.cpp' -print0 | sort -z)
fi
# Checking nothing must not pass for checking everything.
if [ ${#files[@]} -eq 0 ]; then
    echo "check-layers: no .h or .cpp files under $(pwd) in any of" \
        "${ranks[*]%=*}; nothing was checked" >&2
    exit 2
fi

awk -v ranks="${ranks[*]}" '
BEGIN {
    n = split(ranks, pairs, " ")
    for (i = 1; i <= n; i++)
        if (split(pairs[i], kv, "=") == 2)
            rank[kv[1]] = kv[2] + 0
    status = 0
}
FNR == 1 {
    from = FILENAME
    sub(/\/.*/, "", from)
}
# A quoted include is always ours; an angled one only when it names one of our folders.
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quoted = substr(line, 1, 1) == "\""
    target = substr(line, 2)
    sub(quoted ? "\".*" : ">.*", "", target)
    to = target
    sub(/\/.*/, "", to)
    if (to == from || (!quoted && !(to in rank)))
        next
    if (!(to in rank) || to == "cli" || rank[to] >= rank[from]) {
        printf "%s: includes %s, which %s/ may not include\n", FILENAME, target, from
        status = 1
    }
}
END { exit status }
' "${files[@]}" >&2

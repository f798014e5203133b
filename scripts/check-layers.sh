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
# It also fails when what a header declares is defined in another folder, which would let
# a lower folder reach a higher one with no include to show it: a source named after a
# header sits in that header's folder, and a member of a class or namespace that a header
# declares (a top-level definition such as "void DumpFrame::Done() {") is defined in the
# header's folder.
#
# The files are found with find rather than git, which a user's machine may lack, and all
# of them are read by one awk.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Ranks from the bottom up; the folders of one rank include none of each other.
ranks=(core=0 platform=1 resources=2 encoding=2 view=3 widgets=4
       search=5 compare=5 print=5 settings=5 edit=5 inspect=5 structure=5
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
    base = FILENAME
    sub(/.*\//, "", base)
    header = base ~ /\.h$/
    sub(/\.[^.]*$/, "", base)
    if (header) {
        folders[base] = folders[base] " " from " "
        named[base] = FILENAME
    } else {
        source[FILENAME] = base
    }
}
# A class, struct or namespace a header declares, not only names: its folder owns it.
header && /^(class|struct|namespace)[ \t]+[A-Za-z_]/ && !/;[ \t]*$/ {
    name = $2
    sub(/[^A-Za-z0-9_].*/, "", name)
    owners[name] = owners[name] " " from " "
    declared[name] = FILENAME
}
# A top-level definition of a source: the text before its first parenthesis ends in the
# qualified name defined; an assignment there is a call, not a definition.
!header && /^[A-Za-z_~]/ && index($0, "(") > 0 {
    head = substr($0, 1, index($0, "(") - 1)
    if (head !~ /=/ && match(head, /[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)+[ \t]*$/)) {
        defined = substr(head, RSTART, RLENGTH)
        sub(/[ \t]+$/, "", defined)
        n_defs++
        def_name[n_defs] = defined
        def_at[n_defs] = FILENAME ":" FNR
        def_folder[n_defs] = from
    }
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
END {
    for (i = 1; i <= n_defs; i++) {
        owner = def_name[i]
        sub(/::.*/, "", owner)
        if ((owner in owners) && index(owners[owner], " " def_folder[i] " ") == 0) {
            printf "%s: defines %s, which %s declares; define it in that folder\n", def_at[i],
                def_name[i], declared[owner]
            status = 1
        }
    }
    for (file in source) {
        base = source[file]
        from = file
        sub(/\/.*/, "", from)
        if ((base in folders) && index(folders[base], " " from " ") == 0) {
            printf "%s: is named after %s; it belongs beside that header\n", file, named[base]
            status = 1
        }
    }
    exit status
}
' "${files[@]}" >&2

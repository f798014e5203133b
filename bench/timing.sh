# Helpers the benchmark scripts share; sourced, not run.

# build_benchmarks BUILD_DIR [TASK...]: installs what the benchmarks need (and what the set-up's
# tasks named need: desktop), then configures and builds that folder with the benchmarks,
# which the default build leaves out, so that a script always times the tree as it now is.
# The set-up's and the build's output go to standard error, leaving standard output to the
# figures.
build_benchmarks() {
    "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" bench "${@:2}" >&2
    HEXLARK_BENCH=ON BUILD_DIR=$(realpath -m "$1") "$(dirname "${BASH_SOURCE[0]}")/../scripts/build.sh" >&2
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# seconds COMMAND...: wall-clock seconds of one run, its output written to $sink (the
# caller sets it: a file, so that a tool cannot take a shortcut for /dev/null).
seconds() {
    local start=$EPOCHREALTIME
    "$@" >"$sink" 2>&1 || true
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}

# round_ratio A B: A and B are times, one to a line, measured in the same rounds; the median of
# their ratios round by round, so that a round in which the machine was slower slows both.
round_ratio() { paste <(printf '%s' "$1") <(printf '%s' "$2") | awk '{ print $1 / $2 }' | median; }

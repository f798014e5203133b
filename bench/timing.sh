# Timing helpers the benchmark scripts share; sourced, not run.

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

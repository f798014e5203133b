# The two ways a file sits in the page cache when a user searches or compares it; sourced by
# the benchmark scripts, not run. They read at different speeds here: a file just written is
# held in the pages it was written into, one read back after leaving the cache in the larger
# ones that reading in brings, and a mapping or a copy of either costs differently.
#
#   cache_state written FILE...  writes each file anew, as a download, a copy or a build leaves
#                                it, and waits until it is on disk (so that no write-back runs
#                                during the timings)
#   cache_state read FILE...     flushes each file, drops it from the page cache
#                                (posix_fadvise DONTNEED, through dd's nocache flag) and reads
#                                it once, as after opening a file that was on disk
#
# Either fails when the file is not then wholly in the page cache.
cache_state() {
    local state=$1 f try
    shift
    case $state in written | read) ;; *)
        echo "cache_state: no state '$state'" >&2
        return 2
        ;;
    esac
    for f in "$@"; do
        # Pages read once are the first to go when the cache is full (other jobs fill it
        # here): each state is read once more, which keeps its pages as they are, and made
        # again while some are missing.
        for ((try = 0; try < 3; try++)); do
            if [ "$state" = written ]; then
                cat "$f" >"$f.rewritten"
                mv -f "$f.rewritten" "$f"
                sync "$f"
            else
                sync "$f"
                dd if="$f" iflag=nocache count=0 status=none
                cat "$f" >/dev/null
            fi
            cat "$f" >/dev/null
            cached_whole "$f" && break
        done
        cached_whole "$f" || {
            echo "cache_state: $f is not wholly in the page cache" >&2
            return 1
        }
    done
}

# Whether every byte of the file is in the page cache (true where that cannot be told).
cached_whole() {
    command -v fincore >/dev/null || return 0
    [ "$(fincore --bytes --noheadings --output RES "$1" | tr -d ' ')" -ge "$(stat -c %s "$1")" ]
}

# The states every table is run in, in this order; HEXLARK_CACHE_STATES may name fewer.
read -r -a cache_states <<<"${HEXLARK_CACHE_STATES:-written read}"

# cache_keep STATE FILE...: puts again in the state any of the files that has lost pages since
# (other jobs' reading evicts them here), so that a case is not timed reading the disk.
cache_keep() {
    local state=$1 f
    shift
    for f in "$@"; do
        cached_whole "$f" || cache_state "$state" "$f"
    done
}

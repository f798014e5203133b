#!/usr/bin/env bash
# A start without a display says so in one line and exits 2, before Qt could abort, and
# leaves nothing in the temporary folder.
#   no_display_test.sh HEXLARK
set -euo pipefail
hexlark=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/run"
chmod 700 "$work/run"
printf 'some bytes' >"$work/file.bin"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# With a login session's runtime folder, and without one.
for runtime in "$work/run" ""; do
  status=0
  output=$(env -i PATH="$PATH" HOME="$work" TMPDIR="$work/tmp" ${runtime:+XDG_RUNTIME_DIR="$runtime"} \
    "$hexlark" "$work/file.bin" 2>&1) || status=$?
  case_name="runtime folder '${runtime:-none}'"
  [ "$status" -eq 2 ] || fail "$case_name: exit status $status, not 2"
  [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "$case_name: not one line:"$'\n'"$output"
  case $output in
    "hexlark: no display could be opened"*DISPLAY*WAYLAND_DISPLAY*) ;;
    *) fail "$case_name: it says '$output'" ;;
  esac
  left=$(ls -A "$work/tmp")
  [ -z "$left" ] || fail "$case_name: it left in the temporary folder: $left"
done

[ "$failures" -eq 0 ]

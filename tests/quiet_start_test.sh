#!/usr/bin/env bash
# Without a display, the start command has the program draw itself on the offscreen
# platform. On a machine without a login session either, that prints nothing of Qt's
# and leaves nothing in the temporary folder.
#   quiet_start_test.sh HEXLARK_SCREENSHOT HEXLARK
set -euo pipefail
screenshot=$1
hexlark=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"

# As scripts/run.sh runs it.
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM \
  TMPDIR="$work/tmp" "$screenshot" frame "$work/shot.png" 1024x640 "$hexlark" 2>&1) || status=$?
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
[ "$status" -eq 0 ] || fail "the picture was not drawn (exit status $status)"
[ -s "$work/shot.png" ] || fail "no picture"
[ -z "$output" ] || fail "it printed:"$'\n'"$output"
left=$(ls -A "$work/tmp")
[ -z "$left" ] || fail "it left in the temporary folder: $left"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# A start without a display, or with one that does not answer, says so in one line and
# exits 2, before Qt could abort, and leaves nothing in the temporary folder.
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

# A display number that no X server of this machine has.
free=90
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# start NAME VARIABLE=VALUE...: runs the program on the file with only these set, and checks
# what it says and leaves.
start() {
  local case_name=$1 status=0 output left
  shift
  output=$(env -i PATH="$PATH" HOME="$work" TMPDIR="$work/tmp" "$@" "$hexlark" "$work/file.bin" 2>&1) ||
    status=$?
  [ "$status" -eq 2 ] || fail "$case_name: exit status $status, not 2"
  [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "$case_name: not one line:"$'\n'"$output"
  # Both variables named, each as a word of its own.
  case $output in
    "hexlark: no display could be opened: "*) ;;
    *) fail "$case_name: it says '$output'" ;;
  esac
  for variable in DISPLAY WAYLAND_DISPLAY; do
    grep -qw "$variable" <<<"$output" || fail "$case_name: $variable is not named in '$output'"
  done
  left=$(ls -A "$work/tmp")
  [ -z "$left" ] || fail "$case_name: it left in the temporary folder: $left"
}

# With a login session's runtime folder, and without one.
start "no display, runtime folder" XDG_RUNTIME_DIR="$work/run"
start "no display, no runtime folder"
# Named, but nothing answers there.
start "DISPLAY :$free" DISPLAY=":$free" XDG_RUNTIME_DIR="$work/run"
start "WAYLAND_DISPLAY with no compositor" WAYLAND_DISPLAY=nobody-here XDG_RUNTIME_DIR="$work/run"
start "both, neither answering" DISPLAY=":$free.0" WAYLAND_DISPLAY=nobody-here XDG_RUNTIME_DIR="$work/run"

[ "$failures" -eq 0 ]

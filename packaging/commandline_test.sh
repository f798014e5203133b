#!/usr/bin/env bash
# hexlark's command line as a user meets it: --help and the manual page name the same
# options, and a command line that is not valid is explained on standard error with
# status 2 before any window could open (no display is given, so a start would fail).
#   commandline_test.sh HEXLARK MANUAL
set -euo pipefail
hexlark=$1
manual=$2
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$hexlark" "$@"
}

help=$(run --help) || fail "hexlark --help failed"
from_help=$(printf '%s\n' "$help" | sed -n -E 's/^  (--[a-z-]*).*/\1/p' | sort)
# The manual's options are its .B and .BI lines between OPTIONS and the next section.
from_manual=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$manual" |
  sed -n -E 's/^\.BI? \\-\\-([a-z\\-]*).*/--\1/p' | sed 's/\\-/-/g; s/=$//' | sort)
[ -n "$from_help" ] || fail "--help lists no options"
[ "$from_help" = "$from_manual" ] ||
  fail "--help lists '$(echo $from_help)', the manual page '$(echo $from_manual)'"

for bad in "--bogus" "-x file" "--goto" "--goto=12z file" "--goto=5" "--differences a" \
           "--differences a b c" "--help=yes" "--new-window=1 file"; do
  set +e
  # shellcheck disable=SC2086 # the words are the arguments
  out=$(run $bad 2>"$errors")
  status=$?
  set -e
  err=$(cat "$errors")
  [ "$status" -eq 2 ] || fail "'hexlark $bad' exits with $status, not 2"
  [ -z "$out" ] || fail "'hexlark $bad' prints '$out' on standard output"
  case $err in
    "hexlark: "*"Try 'hexlark --help' for more information.") ;;
    *) fail "'hexlark $bad' says '$err'" ;;
  esac
done

[ "$failures" -eq 0 ] || exit 1
echo "--help and the manual page name the same options; bad command lines exit 2"

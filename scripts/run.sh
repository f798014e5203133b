#!/usr/bin/env bash
# Sets up, builds and starts Hexlark, with the options and files given (named from the
# folder it is run in). Only the two programs are built. Without a display it saves a
# picture of the program showing the files given instead (its own program file when none
# is), drawn on Qt's offscreen platform.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh
programs="hexlark hexlark-cli"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  HEXLARK_TARGETS=$programs scripts/build.sh
  cd "$here"
  exec "$root/build/hexlark" "$@"
fi
HEXLARK_TARGETS="$programs hexlark_screenshot" scripts/build.sh
# The files among the arguments: those that are not options (every one after "--") and
# name a file, so that an option's value is not taken for one.
files=()
ended=false
for arg in "$@"; do
  if ! $ended && [ "$arg" = "--" ]; then
    ended=true
  elif $ended || [[ $arg != -* ]]; then
    [[ $arg == /* ]] || arg="$here/$arg"
    if [ -f "$arg" ]; then files+=("$arg"); fi
  fi
done
shown="its own program file, $root/build/hexlark"
if [ ${#files[@]} -eq 0 ]; then
  files=("$root/build/hexlark")
else
  shown=$(printf '%s, ' "${files[@]}")
  shown=${shown%, }
fi
shot="$root/hexlark-screenshot.png"
build/tests/hexlark_screenshot frame "$shot" 1024x640 "${files[@]}"
echo "No display here: Hexlark drew itself showing $shown; the picture is in $shot"

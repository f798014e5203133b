#!/usr/bin/env bash
# Sets up, builds and starts Hexlark, with the options and files given (named from the
# folder it is run in). Without a display it saves a picture of the program at work
# instead, drawn on Qt's offscreen platform.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd "$here"
  exec "$root/build/hexlark" "$@"
fi
shot="$PWD/hexlark-screenshot.png"
build/tests/hexlark_screenshot frame "$shot" 1024x640 "$PWD/build/hexlark"
echo "No display here: Hexlark drew itself, showing its own program file; the picture is in $shot"

#!/usr/bin/env bash
# Sets up, builds and starts Hexlark. Without a display it runs on a virtual one and
# saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/hexlark
fi
shot="$PWD/hexlark-screenshot.png"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  build/hexlark & pid=$!
  sleep 3
  import -window root "$0"
  kill $pid' "$shot"
echo "No display here: Hexlark ran on a virtual display; its screenshot is in $shot"

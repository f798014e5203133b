#!/usr/bin/env bash
# Tries Hexlark as a user would under a real window manager (openbox) on a virtual display:
# the frame's placement, the Open dialog, the window keys (Shift+F4, Shift+F5, Ctrl+F6,
# Ctrl+F4), F1 once the last window is closed, and the File Information window. Saves a
# screenshot of each step and the windows' geometry in the folder given (wm-check/ by
# default). Uses the build in build/ (scripts/build.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-wm-check}
mkdir -p "$out"
out=$(cd "$out" && pwd)
program="$PWD/build/hexlark"
[ -x "$program" ] || { echo "no build: run scripts/build.sh first" >&2; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$out" <<'SESSION'
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
trap 'kill $app $wm 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/files/a long folder name for the titles/[x]"
folder="$work/files/a long folder name for the titles"
head -c 200000 /dev/urandom >"$folder/capture-one.bin"
head -c 150000 /dev/urandom >"$folder/capture-two.bin"
cp "$program" "$folder/[x]/in.bin"

openbox & wm=$!
sleep 1
cd "$work/files"
XDG_CONFIG_HOME="$work/config" "$program" & app=$!
sleep 2

shot() { sleep 0.8; import -window root "$out/$1.png"; }
# The program's windows inside the window manager's frames: size, then place on the screen.
geometry() { xwininfo -root -tree | grep -E '^        0x.*"Hexlark' >>"$out/geometry.txt" || true; }
open_file() {
  xdotool key alt+f o
  sleep 0.8
  xdotool windowactivate --sync "$(xdotool search --name 'Hexlark: Open File' | head -1)" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 10 "$1"
  xdotool key Return
}

frame=$(xdotool search --name '^Hexlark$' | tail -1)
xdotool windowactivate --sync "$frame" 2>/dev/null || true
echo "frame placed:" >"$out/geometry.txt"; geometry
shot 1-frame
xdotool key alt+f o
shot 2-open-dialog
echo "open dialog:" >>"$out/geometry.txt"; geometry
xdotool key Escape
sleep 0.5
open_file "a long folder name for the titles/[x]/in.bin"
open_file "$folder/capture-one.bin"
open_file "$folder/capture-two.bin"
shot 3-three-windows
xdotool key shift+F4
shot 4-shift-f4-tiled
xdotool key shift+F5
shot 5-shift-f5-cascaded
xdotool key ctrl+F6
shot 6-ctrl-f6-next
for _ in 1 2 3; do xdotool key ctrl+F4; sleep 0.5; done
shot 7-ctrl-f4-all-closed
xdotool key F1
shot 8-f1-help-index
xdotool key --window "$(xdotool search --name 'Hexlark Help' | head -1)" Escape
xdotool windowactivate --sync "$frame" 2>/dev/null || true
open_file "$folder/capture-one.bin"
sleep 0.5
xdotool key alt+f i
sleep 0.8
xdotool key Next
echo "information window:" >>"$out/geometry.txt"; geometry
shot 9-information-window
xdotool key F1
shot 10-f1-in-information-window
SESSION
echo "Screenshots and geometry in $out"

#!/usr/bin/env bash
# Tries marking bytes with the mouse, copying them and the Data Inspector as a user would,
# under a real window manager (openbox) on a virtual display: a click marks one byte and
# Ctrl+C puts its pair on the clipboard, a drag marks a run whose pairs are the file's
# bytes at the offset Copy Offset gives, Ctrl+I shows the inspector, and Find shows every
# match in view. Checks the clipboard with xclip and the file with xxd, saves a
# screenshot of each step in the folder given (mark-check/ by default) and exits 1 when a
# check fails. Uses the build in build/ (scripts/build.sh makes it).
set -euo pipefail
source "$(dirname "$0")/desktop-check.sh"
desktop_check_start "${1:-}" mark-check
command -v xclip >/dev/null || { echo "no xclip: run scripts/setup.sh desktop first" >&2; exit 1; }

desktop_session <<'SESSION'
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
trap 'kill $app $wm 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config"
# Text with the fox a few times, then random bytes, in which any run of a few bytes is
# found once, so a copied run tells where it came from.
file="$work/sample.bin"
{
  printf 'The quick brown fox jumps over the lazy dog; the fox sleeps. Fox!\n'
  head -c 1900 /dev/urandom
  printf 'Another fox, and a FOX.\n'
  head -c 2000 /dev/urandom
} >"$file"

openbox & wm=$!
sleep 1
XDG_CONFIG_HOME="$work/config" "$program" & app=$!
sleep 2
shot() { sleep 0.8; import -window root "$out/$1.png"; }
clip() { xclip -o -selection clipboard; }
bytes() { xxd -s "$1" -l "$2" -p "$file" | tr -d '\n' | tr a-f A-F; }
failed=0
check() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: got '$2', expected '$3'"; failed=1; fi
}

frame=$(xdotool search --name '^Hexlark$' | tail -1)
xdotool windowactivate --sync "$frame" 2>/dev/null || true
xdotool key alt+f o
sleep 0.8
xdotool key ctrl+a
xdotool type --delay 10 "$file"
xdotool key Return
sleep 0.8
xdotool key alt+w s # Stay Tiled: the one window fills the frame
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$frame")"
# Points in the hexadecimal pairs of the first lines, below the menu bar.
x0=$((X + 150)) y0=$((Y + 75))

xdotool mousemove $x0 $y0 click 1
shot 1-click-marks-a-byte
xdotool key ctrl+c
sleep 0.3
pair=$(clip)
xdotool key alt+e o # Copy Offset
sleep 0.3
at=$(clip)
echo "click: offset $at, copied '$pair'"
check "a click copies one pair" "$(printf '%s' "$pair" | grep -cE '^[0-9A-F]{2}$')" 1
check "the pair is the file's byte at the mark" "$pair" "$(bytes "$at" 1)"

xdotool mousemove $x0 $y0 mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((x0 + 50 * step)) $((y0 + 16 * step))
  sleep 0.1
done
xdotool mouseup 1
shot 2-drag-marks-a-run
xdotool key ctrl+c
sleep 0.3
run=$(clip)
xdotool key alt+e o
sleep 0.3
at=$(clip)
count=$(( ($(printf '%s' "$run" | wc -c) + 1) / 3 ))
echo "drag: offset $at, $count bytes, copied '$run'"
check "a drag copies pairs separated by spaces" \
  "$(printf '%s' "$run" | grep -cE '^([0-9A-F]{2} )+[0-9A-F]{2}$')" 1
check "the pairs are the file's bytes from the mark" "$(printf '%s' "$run" | tr -d ' ')" \
  "$(bytes "$at" "$count")"

xdotool key ctrl+i
shot 3-inspector-beside-the-mark
xdotool key alt+s f
sleep 0.8
xdotool type --delay 20 'fox'
xdotool key alt+b # from the beginning
xdotool key Return
shot 4-every-match-in-view
xdotool key F3
shot 5-find-again
exit $failed
SESSION
echo "Screenshots in $out"

#!/usr/bin/env bash
# Tries, under openbox on a virtual display with real keys, mouse and drags, what the frame
# does with keys, starts and drops while it is busy, saying ok or FAILED for each in
# checks.txt: the keys of the command table right after a menu closed with one Esc; a
# comparison handed over by --differences into a frame with other windows, followed to its
# end with F4; Esc and Enter stopping a long Find after a second start handed a file over and
# after a click on the frame's title bar, the file opening once the search has ended; files
# dragged from another program (tests/DragSource.cpp) during a long Find and while a dialog
# is open, taken and opened afterwards; the Data Inspector at QT_SCALE_FACTOR=2 whole on the
# screen; the change highlight ending after its hold without Auto-Refresh; and a frame
# stopped with kill -STOP for 5 s while a second start hands a file over: the file opens in
# the second start's frame only. Saves a screenshot of each step in the folder given
# (frame-check/ by default), and fails when a check failed. Uses the build in build/
# (scripts/build.sh makes it), or the program that HEXLARK_PROGRAM names; HEXLARK_DISPLAY
# gives the display number to use.
set -euo pipefail
source "$(dirname "$0")/desktop-check.sh"
desktop_check_start "${1:-}" frame-check
export DRAG_SOURCE="$PWD/build/tests/hexlark_drag_source"
[ -x "$DRAG_SOURCE" ] || { echo "no drag source: build the target hexlark_drag_source" >&2; exit 1; }

desktop_session <<'SESSION'
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -CONT "$p" 2>/dev/null; kill "$p" 2>/dev/null; done
  wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/run" "$work/files"
chmod 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
cd "$work/files"
# Bytes that repeat nowhere near the differences, so that each is one changed byte.
python3 -c '
import sys
sys.stdout.buffer.write(bytes((i * 37) % 251 for i in range(100000)))' >one.bin
cp one.bin two.bin
for at in 5000 60000; do printf 'X' | dd of=two.bin bs=1 seek=$at conv=notrunc status=none; done
head -c 4096 /dev/urandom >other.bin
head -c 4096 /dev/urandom >handed.bin
head -c 4096 /dev/urandom >dropped.bin
head -c 4096 /dev/urandom >dropped-under-dialog.bin
head -c 4096 /dev/urandom >watched.bin
head -c 4096 /dev/urandom >stopped.bin
# Large enough that no machine searches it before the keys and clicks.
truncate -s 64G sparse-64g.bin

openbox & pids+=($!)
sleep 1

failed=0
: >"$out/checks.txt"
check() {
  local said="ok"
  eval "$2" || { said="FAILED"; failed=1; }
  echo "$said: $1" | tee -a "$out/checks.txt"
}
shot() { sleep "${2:-0.8}"; import -window root "$out/$1.png"; }
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
appears() { for _ in $(seq 100); do shown "$1" && return 0; sleep 0.05; done; return 1; }
goes() { for _ in $(seq 100); do shown "$1" || return 0; sleep 0.05; done; return 1; }
window() { xdotool search --onlyvisible --name "^$1\$" | tail -1; }
active() { xdotool getactivewindow getwindowname 2>/dev/null; }
place() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $4}
    /Absolute upper-left Y/ {print "Y=" $4} /Width:/ {print "W=" $2} /Height:/ {print "H=" $2}')"
}
# A search that runs until it is stopped, from the beginning of the active window's file.
start_long_find() {
  xdotool key alt+s f; appears 'Hexlark: Find'; sleep 0.3
  xdotool key ctrl+a; xdotool type --delay 20 ABSENT
  xdotool key alt+b Return
  sleep 0.8
}
searching() { shown 'Hexlark: Find' && [ "$(active)" = 'Hexlark: Find' ]; }

"$program" other.bin & pids+=($!)
frame_pid=$!
appears Hexlark
frame=$(window Hexlark)
xdotool windowactivate --sync "$frame"
sleep 1

# Item 2 (and 1): a comparison handed over into a frame that holds another window goes on
# with F4 to its end, each F4 right after a menu closed with one Esc.
"$program" --differences one.bin two.bin
appears 'Hexlark: Differences' && xdotool key Return
shot 1-first-difference
xdotool key alt+s; sleep 0.4; xdotool key Escape; sleep 0.4
shot 2-menu-closed-with-esc 0.2
xdotool key F4
shot 3-f4-after-the-menu-second-difference
xdotool key alt+e; sleep 0.4; xdotool key Escape; sleep 0.4
xdotool key F4
# The two files differ twice: the message comes only when both F4s acted.
check "F4 right after a menu closed with Esc, twice: the comparison handed into a frame of three windows ends" \
  "appears 'Hexlark: Differences'"
shot 4-no-further-differences
xdotool key Return; goes 'Hexlark: Differences' || true
xdotool key alt+o; sleep 0.4; xdotool key Escape; sleep 0.4
xdotool key ctrl+i
check "Ctrl+I right after a menu closed with Esc opens the Data Inspector" \
  "appears 'Data Inspector'"
shot 5-inspector-after-the-menu
xdotool windowactivate --sync "$(window 'Data Inspector')"; xdotool key alt+F4; goes 'Data Inspector' || true
xdotool windowactivate --sync "$frame"
xdotool key alt+w a; sleep 0.5

# Item 3: a long search keeps its keys when the frame is brought forward: by a second start
# handing a file over, and by a click on the frame's title bar.
"$program" sparse-64g.bin
sleep 1
start_long_find
check "a search over 64 GiB runs, its progress dialog active" searching
"$program" handed.bin
sleep 1
check "a file handed over during the search activates nothing: the progress dialog keeps the keys" \
  searching
shot 6-handed-over-during-the-search
xdotool key Escape
check "Esc then stops the search" "goes 'Hexlark: Find'"
shot 7-handed-file-open-after-the-search 1.5
check "the frame is active after the search, with the handed file" '[ "$(active)" = Hexlark ]'
xdotool key ctrl+F6; sleep 0.3
start_long_find
place "$frame"
xdotool mousemove $((X + W / 3)) $((Y - 8)) click 1
sleep 1
check "a click on the frame's title bar during a search leaves the keys with the progress dialog" \
  searching
shot 8-title-bar-clicked-during-the-search 0.2
xdotool key Return
check "Enter then stops the search" "goes 'Hexlark: Find'"

# Item 4: files dragged from another program while the frame is busy are taken, and open
# once it is free: dropped on the frame during a long search, and on the dialog that blocks
# the frame (the window system gives a window that a dialog blocks no drops).
# drag_to WINDOW FILE...
drag_to() {
  local to=$1
  shift
  "$DRAG_SOURCE" "$@" >"$work/drag.txt" & local source=$!
  pids+=($source)
  appears 'Hexlark drag source'
  local from; from=$(window 'Hexlark drag source')
  xdotool windowmove "$from" 20 700
  sleep 0.5
  place "$from"; local sx=$((X + W / 2)) sy=$((Y + H / 2))
  place "$to"; local tx=$((X + W / 2)) ty=$((Y + H / 2))
  xdotool mousemove $sx $sy mousedown 1
  for k in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((sx + (tx - sx) * k / 10)) $((sy + (ty - sy) * k / 10)); sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  local status=0
  wait $source || status=$?
  echo "drag of $*: $(cat "$work/drag.txt") ($status)" >>"$out/drags.txt"
  return $status
}
xdotool windowactivate --sync "$frame"
start_long_find
check "a file dragged from another program during a long search is taken" \
  "drag_to $frame '$work/files/dropped.bin'"
shot 9-dropped-during-the-search 0.2
xdotool windowactivate --sync "$(window 'Hexlark: Find')" 2>/dev/null || true
xdotool key Escape
goes 'Hexlark: Find' || true
shot 10-dropped-file-open-after-the-search 1.5
xdotool windowactivate --sync "$frame"
xdotool key alt+s g; appears 'Go To File Offset'
check "a file dragged from another program onto Go To while it is open is taken" \
  "drag_to \"\$(window 'Go To File Offset')\" '$work/files/dropped-under-dialog.bin'"
shot 11-dropped-under-go-to 0.2
xdotool windowactivate --sync "$(window 'Go To File Offset')" 2>/dev/null || true
xdotool key Escape
shot 12-dropped-file-open-after-go-to 1.5

# Item 9: the change highlight ends after its hold without Auto-Refresh, with no input.
xdotool windowactivate --sync "$frame"
xdotool key alt+w a; sleep 0.5
"$program" watched.bin
sleep 1
xdotool key alt+o g; sleep 0.5
printf 'CHANGED!' | dd of=watched.bin bs=1 seek=32 conv=notrunc status=none
# A scroll down and back makes the window read the file again.
xdotool key Down Up
sleep 0.5
import -window "$frame" "$out/13-changed-bytes-highlighted.png"
sleep 4
import -window "$frame" "$out/14-four-seconds-later.png"
sleep 2
import -window "$frame" "$out/15-six-seconds-later.png"
check "the change highlight shows, and is gone four seconds later without any input" \
  '[ "$(compare -metric AE "$out/13-changed-bytes-highlighted.png" "$out/14-four-seconds-later.png" null: 2>&1)" != 0 ]'
check "and nothing changes after that" \
  '[ "$(compare -metric AE "$out/14-four-seconds-later.png" "$out/15-six-seconds-later.png" null: 2>&1)" = 0 ]'
xdotool key alt+o g; sleep 0.3

# Item 10: with the frame stopped for longer than a start waits (5 s), the second start
# gives up on it and opens its own frame with the file; the first frame, running again,
# does not open it.
import -window "$frame" "$out/16-first-frame-before-the-stop.png"
kill -STOP "$frame_pid"
"$program" stopped.bin & pids+=($!)
second_pid=$!
sleep 7
kill -CONT "$frame_pid"
sleep 2
shot 17-after-the-stop
# The second frame goes where the first is: the first in front again, as it was.
xdotool windowactivate --sync "$frame"
sleep 0.5
import -window "$frame" "$out/18-first-frame-after-the-stop.png"
check "the second start opened a frame of its own" \
  '[ "$(xdotool search --onlyvisible --name "^Hexlark\$" | wc -l)" -eq 2 ] && kill -0 $second_pid'
check "the first frame, running again, did not open the file too" \
  '[ "$(compare -metric AE "$out/16-first-frame-before-the-stop.png" "$out/18-first-frame-after-the-stop.png" null: 2>&1)" = 0 ]'
kill "$second_pid" 2>/dev/null || true

# Item 7: the Data Inspector at scale 2, on a screen too low for all its values, is whole on
# the screen and scrolls.
QT_SCALE_FACTOR=2 "$program" --new-window other.bin & pids+=($!)
sleep 2
scaled=$(xdotool search --onlyvisible --name '^Hexlark$' | grep -vx "$frame" | tail -1)
xdotool windowactivate --sync "$scaled"
xdotool key ctrl+i
appears 'Data Inspector'
sleep 1
place "$(window 'Data Inspector')"
echo "Data Inspector at scale 2: ${W}x${H} at $X,$Y" >>"$out/geometry.txt"
eval "$(xwininfo -root | awk '/Width:/ {print "SW=" $2} /Height:/ {print "SH=" $2}')"
check "the Data Inspector at scale 2 is whole on the screen" \
  "[ $X -ge 0 ] && [ $Y -ge 0 ] && [ $((X + W)) -le $SW ] && [ $((Y + H)) -le $SH ]"
shot 19-inspector-at-scale-2

[ "$failed" -eq 0 ]
SESSION
echo "Screenshots, geometry and checks in $out"

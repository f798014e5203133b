#!/usr/bin/env bash
# Tries Hexlark as a user would under a real window manager (openbox) on a virtual display:
# the frame's placement, the Open dialog, the window keys (Shift+F4, Shift+F5, Ctrl+F6,
# Ctrl+F4), F1 once the last window is closed, the File Information window, and Go To,
# Find, F3 and a long search cancelled with Esc in a 6 GiB sparse file. Then it checks,
# saying ok or FAILED for each in checks.txt: F4 after Differences once the frame is
# activated again (from the window manager, by Alt+Tab, by a click on its title bar, after
# a click on the client's empty part); a radio button's mnemonic followed at once by Enter
# in Find and Preferences; the progress dialog's close button and Alt+F4 cancelling a long
# search; help from F1 and a right click during a search, and the keys back in the frame
# after it; the Differences progress dialog wide enough for its caption. Saves a screenshot
# of each step and the windows' geometry in the folder given (wm-check/ by default), and
# fails when a check failed. Uses the build in build/ (scripts/build.sh makes it), or the
# program that HEXLARK_PROGRAM names.
set -euo pipefail
source "$(dirname "$0")/desktop-check.sh"
desktop_check_start "${1:-}" wm-check

desktop_session <<'SESSION'
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
other=
trap 'kill $app $wm $other 2>/dev/null; rm -rf "$work"' EXIT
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

# Go To and Find past 4 GiB, and a long search cancelled on its way, with the help and
# information windows closed first.
for name in 'Hexlark Help' 'Hexlark: File Information'; do
  xdotool windowactivate --sync "$(xdotool search --name "$name" | head -1)" 2>/dev/null || true
  xdotool key alt+F4
  sleep 0.3
done
xdotool windowactivate --sync "$frame" 2>/dev/null || true
truncate -s 6G "$folder/sparse-6g.bin"
printf 'NEEDLE' | dd of="$folder/sparse-6g.bin" bs=1 seek=$((0x140000100)) conv=notrunc status=none
open_file "$folder/sparse-6g.bin"
sleep 0.5
xdotool key alt+o h
xdotool key alt+s g
sleep 0.8
xdotool type --delay 20 '14000000g0'
shot 11-go-to-typed
xdotool key Return
shot 12-go-to-marked
xdotool key alt+s f
sleep 0.8
xdotool type --delay 20 'NEEDLE'
xdotool key alt+f
shot 13-find-typed
xdotool key Return
shot 14-found
xdotool key shift+F3
sleep 0.2
import -window root "$out/15-progress-backward.png"
xdotool key Escape
shot 16-cancelled
xdotool key F3
shot 17-f3-after-cancel

# The checks. Each says ok or FAILED in checks.txt; the session fails after the last one
# if any failed.
failed=0
: >"$out/checks.txt"
check() {
  local said="ok"
  eval "$2" || { said="FAILED"; failed=1; }
  echo "$said: $1" | tee -a "$out/checks.txt"
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
appears() { for _ in $(seq 60); do shown "$1" && return 0; sleep 0.05; done; return 1; }
goes() { for _ in $(seq 60); do shown "$1" || return 0; sleep 0.05; done; return 1; }
window() { xdotool search --onlyvisible --name "^$1\$" | tail -1; }
# A window's place on the screen inside its frame: X, Y, W, H.
place() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $4}
    /Absolute upper-left Y/ {print "Y=" $4} /Width:/ {print "W=" $2} /Height:/ {print "H=" $2}')"
}
# Whatever box the search before left open is answered.
[ "$(xdotool getactivewindow getwindowname)" = Hexlark ] || xdotool key Return
sleep 0.5
xdotool windowactivate --sync "$frame"
xdotool key alt+w a
sleep 0.5

# Item: F4 after the frame is activated again. Another program to go away to.
xlogo -geometry 160x160+1100+20 & other=$!
sleep 1
logo=$(xdotool search --onlyvisible --class xlogo | tail -1)
head -c 100000 /dev/urandom >"$folder/one.bin"
cp "$folder/one.bin" "$folder/two.bin"
printf 'X' | dd of="$folder/two.bin" bs=1 seek=5000 conv=notrunc status=none
xdotool windowactivate --sync "$frame"
open_file "$folder/one.bin"
open_file "$folder/two.bin"
sleep 0.5
back_from() {
  case $1 in
  window-manager)
    xdotool windowactivate --sync "$logo"
    xdotool windowactivate --sync "$frame" ;;
  alt-tab)
    xdotool windowactivate --sync "$logo"
    xdotool windowactivate --sync "$frame"
    xdotool key alt+Tab; sleep 0.5
    xdotool key alt+Tab ;;
  title-bar)
    xdotool windowactivate --sync "$logo"
    place "$frame"
    xdotool mousemove $((X + W / 2)) $((Y - 8)) click 1 ;;
  client-click)
    place "$frame"
    xdotool mousemove $((X + W - 15)) $((Y + H - 15)) click 1
    xdotool windowactivate --sync "$logo"
    xdotool windowactivate --sync "$frame" ;;
  esac
  sleep 0.5
}
n=18
for way in window-manager alt-tab title-bar client-click; do
  xdotool windowactivate --sync "$frame"
  xdotool key alt+s d
  appears 'Hexlark: Differences' && xdotool key Return
  sleep 1
  back_from "$way"
  check "the frame is active again ($way)" '[ "$(xdotool getactivewindow)" = "$frame" ]'
  xdotool key F4
  # The message box stays; a progress dialog of 100 kB would be gone.
  sleep 1
  check "F4 after Differences says it is done, frame activated again ($way)" \
    "shown 'Hexlark: Differences'"
  shot "$n-f4-after-$way"; n=$((n + 1))
  shown 'Hexlark: Differences' && xdotool key Return
  sleep 0.3
done

# Item: a mnemonic followed at once by Enter. Find from the end first, then "hello" from
# the beginning with Alt+B and Enter 0.3 s apart and 5 ms apart: the two must look alike.
xdotool windowactivate --sync "$frame"
xdotool key alt+w a
sleep 0.5
{ head -c 16 /dev/zero; printf hello; head -c 200000 /dev/zero; printf hello; head -c 100 /dev/zero; } \
  >"$folder/hello-twice.bin"
open_file "$folder/hello-twice.bin"
sleep 0.5
find_from_end() {
  xdotool key alt+s f; appears 'Hexlark: Find'; sleep 0.3
  xdotool key ctrl+a; xdotool type --delay 20 hello
  xdotool key alt+e; sleep 0.3; xdotool key Return; sleep 1
}
find_hello_from_start() {
  xdotool key alt+s f; appears 'Hexlark: Find'; sleep 0.3
  xdotool key ctrl+a; xdotool type --delay 20 hello
  if [ "$1" = slow ]; then
    xdotool key alt+b; sleep 0.3; xdotool key Return
  else
    xdotool key --delay 5 alt+b Return
  fi
  sleep 1
}
find_from_end
find_hello_from_start slow
import -window "$frame" "$out/$n-found-from-start-slow.png"; n=$((n + 1))
find_from_end
find_hello_from_start fast
import -window "$frame" "$out/$n-found-from-start-fast.png"; n=$((n + 1))
check "Find: Alt+B then Enter 5 ms later searches from the beginning" \
  '[ "$(compare -metric AE "$out/$((n - 2))-found-from-start-slow.png" \
       "$out/$((n - 1))-found-from-start-fast.png" null: 2>&1)" = 0 ]'
ini="$work/config/hexlark/Hexlark.ini"
# Each font is chosen over the other one, slowly first, so that neither check passes by
# a choice that did not take.
preferences() {
  xdotool key alt+o p; appears 'Hexlark Preferences'; sleep 0.3
  if [ "$2" = slow ]; then
    xdotool key "alt+$1"; sleep 0.3; xdotool key Return
  else
    xdotool key --delay 5 "alt+$1" Return
  fi
  sleep 1
}
xdotool key alt+o p; appears 'Hexlark Preferences'; sleep 0.3
import -window "$(window 'Hexlark Preferences')" "$out/$n-preferences.png"; n=$((n + 1))
xdotool key Escape; sleep 0.5
preferences o slow
preferences a fast
check "Preferences: Alt+A then Enter 5 ms later saves the ANSI System font" \
  "grep -qx 'Font=0' '$ini'"
preferences a slow
preferences o fast
check "Preferences: Alt+O then Enter 5 ms later saves the OEM Terminal font" \
  "grep -qx 'Font=2' '$ini'"
preferences a slow
xdotool key alt+s f; appears 'Hexlark: Find'; sleep 0.3
import -window "$(window 'Hexlark: Find')" "$out/$n-find-dialog.png"; n=$((n + 1))
xdotool key Escape; sleep 0.5

# Item: the progress dialog's close button and Alt+F4 cancel a long search at once, and
# the windows keep their colours meanwhile.
xdotool key alt+w a
sleep 0.5
# Large enough that no machine searches it before the clicks.
truncate -s 64G "$folder/sparse-64g.bin"
open_file "$folder/sparse-64g.bin"
sleep 0.5
start_long_find() {
  xdotool key alt+s f; appears 'Hexlark: Find'; sleep 0.3
  xdotool key ctrl+a; xdotool type --delay 20 ABSENT
  xdotool key alt+b Return
  # The Find dialog goes; what shows under its caption now is the progress dialog.
  sleep 0.5
}
start_long_find
check "a search over 64 GiB shows its progress dialog" "shown 'Hexlark: Find'"
progress=$(window 'Hexlark: Find')
place "$progress"
echo "find progress: ${W}x${H}" >>"$out/geometry.txt"
find_width=$W
import -window root "$out/$n-find-progress.png"; n=$((n + 1))
# openbox's close button is the last of the title bar, at its right end.
xdotool mousemove $((X + W - 9)) $((Y - 10)) click 1
check "a click on the progress dialog's close button cancels the search at once" \
  "goes 'Hexlark: Find'"
shot "$n-closed-by-its-button"; n=$((n + 1))
start_long_find
xdotool windowactivate --sync "$(window 'Hexlark: Find')"
xdotool key alt+F4
check "Alt+F4 on the progress dialog cancels the search at once" "goes 'Hexlark: Find'"
check "the frame stays after Alt+F4 on the progress dialog" "shown Hexlark"

# Item: help asked for during a search stays open after it, and the keys go back to the
# frame, not to the help window: F3 searches again.
xdotool windowactivate --sync "$frame"
start_long_find
xdotool key F1
check "F1 in the progress dialog shows the help on searching" "appears 'Hexlark Help - Searching'"
xdotool windowactivate --sync "$(window 'Hexlark Help - Searching')" 2>/dev/null || true
xdotool key alt+F4
goes 'Hexlark Help - Searching' || true
progress=$(window 'Hexlark: Find')
xdotool windowactivate --sync "$progress"
place "$progress"
xdotool mousemove $((X + 10)) $((Y + 10)) click 3
check "a right click in the progress dialog shows it too" "appears 'Hexlark Help - Searching'"
xdotool windowactivate --sync "$progress"
xdotool key Escape
goes 'Hexlark: Find' || true
sleep 0.5
check "after F1 and Esc in the progress dialog the frame is active again" \
  '[ "$(xdotool getactivewindow)" = "$frame" ]'
xdotool key F3
check "F3 then reaches the frame and searches again" "appears 'Hexlark: Find'"
xdotool key Escape
goes 'Hexlark: Find' || true
xdotool windowactivate --sync "$(window 'Hexlark Help - Searching')" 2>/dev/null || true
xdotool key alt+F4
sleep 0.3

# Item: the Differences progress dialog shows its whole caption, which is longer than
# Find's.
xdotool windowactivate --sync "$frame"
xdotool key alt+w a
sleep 0.5
truncate -s 8G "$folder/sparse-8g-a.bin" "$folder/sparse-8g-b.bin"
printf 'X' | dd of="$folder/sparse-8g-b.bin" bs=1 seek=$((8 * 1024 * 1024 * 1024 - 2)) \
  conv=notrunc status=none
open_file "$folder/sparse-8g-a.bin"
open_file "$folder/sparse-8g-b.bin"
sleep 0.5
xdotool key shift+F4
xdotool key alt+s d
appears 'Hexlark: Differences' && xdotool key Return
sleep 0.5
place "$(window 'Hexlark: Differences')"
echo "differences progress: ${W}x${H}" >>"$out/geometry.txt"
check "the Differences progress dialog is wider than Find's, for its longer caption" \
  "[ $W -gt $find_width ]"
import -window root "$out/$n-differences-progress.png"; n=$((n + 1))
xdotool key Escape
check "Esc cancels Differences at once" "goes 'Hexlark: Differences'"
[ "$failed" -eq 0 ]
SESSION
echo "Screenshots, geometry and checks in $out"

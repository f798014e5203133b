#!/usr/bin/env bash
# Tries the Structure window as a user would, under openbox on a virtual display with real
# keys and clicks, saying ok or FAILED for each in checks.txt: Edit > Structure opens it on
# a capture file, its format chosen from the user's format folder by the extension; clicks
# in the tree open an array and a record and mark a field's bytes in the dump window; a
# click on a byte in the dump window selects the innermost field holding it, whose bytes
# Enter in the tree then marks; a writer appends records while Auto-Refresh is on and the
# tree follows the file, keeping the rows opened, so that Go To the last record's number
# selects that field; in a second window of 2,500 records, the wheel scrolls the array past
# its first page, which loads the next. The marks are read back with Copy Offset and Copy (xclip) and
# compared with the file (xxd). Saves a screenshot of each step in the folder given
# (structure-check/ by default), and fails when a check failed. Uses the build in build/
# (scripts/build.sh makes it), or the program that HEXLARK_PROGRAM names; HEXLARK_DISPLAY
# gives the display number to use.
set -euo pipefail
source "$(dirname "$0")/desktop-check.sh"
desktop_check_start "${1:-}" structure-check
command -v xclip >/dev/null || { echo "no xclip: run scripts/setup.sh desktop first" >&2; exit 1; }

desktop_session <<'SESSION'
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
app= wm= writer=
trap 'kill $writer $app $wm 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config/hexlark" "$work/data/hexlark/formats" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
printf '[Hexlark]\nStayTiled=1\nAutoRefresh=1\nInterval=500\nHighlightChanges=1\n' \
  >"$work/config/hexlark/Hexlark.ini"
# A capture: a magic, then records of 16 bytes to the end of the file.
cat >"$work/data/hexlark/formats/capture.ksy" <<'KSY'
meta:
  id: capture
  title: Capture check format
  file-extension: cap
  endian: le
seq:
  - id: magic
    contents: CAP1
  - id: records
    type: record
    repeat: eos
types:
  record:
    seq:
      - id: tag
        type: u2
      - id: number
        type: u4
      - id: len
        type: u1
      - id: payload
        size: len
KSY
capture="$work/capture.cap"
# Record n (0 to 99): the tag "RP", n as a u4, the payload's length and "payloadNN".
record() { printf "RP\\$(printf %03o "$1")\\000\\000\\000\\011payload%02d" "$1"; }
{ printf 'CAP1'; for i in 0 1 2 3 4; do record $i; done; } >"$capture"

openbox & wm=$!
sleep 1
"$program" "$capture" & app=$!

failed=0
: >"$out/checks.txt"
check() {
  local said="ok"
  [ "$2" = "$3" ] || { said="FAILED (got '$2', expected '$3')"; failed=1; }
  echo "$said: $1" | tee -a "$out/checks.txt"
}
shot() { sleep "${2:-0.8}"; import -window root "$out/$1.png"; }
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
appears() { for _ in $(seq 100); do shown "$1" && return 0; sleep 0.05; done; return 1; }
window() { xdotool search --onlyvisible --name "^$1\$" | tail -1; }
place() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $4}
    /Absolute upper-left Y/ {print "Y=" $4} /Width:/ {print "W=" $2} /Height:/ {print "H=" $2}')"
}
clip() { sleep 0.3; xclip -o -selection clipboard 2>/dev/null || true; }
bytes() { xxd -s "$1" -l "$2" -p "$capture" | tr -d '\n' | tr a-f A-F | sed 's/../& /g; s/ $//'; }
# The mark of the dump window, read back as a user would: "OFFSET: BYTES".
mark() {
  xdotool windowactivate --sync "$frame"
  xdotool key alt+e o; local at; at=$(clip)
  xdotool key ctrl+c; echo "$at: $(clip)"
}
# Enter in the tree: the selected field's bytes are marked.
enter_in_tree() {
  xdotool windowactivate --sync "$tree"
  sleep 0.3
  xdotool key Return
  sleep 0.3
}

appears 'Hexlark - \[.*\]'
frame=$(window 'Hexlark - \[.*\]')
xdotool windowactivate --sync "$frame"
sleep 1
xdotool key alt+e s
appears Structure
tree=$(window Structure)
check "Edit > Structure opens the Structure window" "$(xdotool getwindowname "$tree")" Structure
shot 1-opened-beside-the-frame 1.5
# The tree on the left, the dump on the right, both whole.
xdotool windowmove "$tree" 0 30
xdotool windowsize "$tree" 600 640
xdotool windowmove "$frame" 610 30
xdotool windowsize "$frame" 660 900
sleep 0.8
place "$tree"
# The rows' centres in the tree (the font of a plain X session): under the format line and
# the header, 15 pixels apart; a name column's branch indicator at 21 plus 19 a level.
row() { echo $((Y + 64 + 15 * $1)); }
tx=$X

xdotool mousemove $((tx + 21)) "$(row 1)" click 1
sleep 0.4
xdotool mousemove $((tx + 120)) "$(row 0)" click 1
sleep 0.4
check "a click on the magic marks its four bytes" "$(mark)" "0: 43 41 50 31"
xdotool mousemove $((tx + 40)) "$(row 3)" click 1
sleep 0.4
xdotool mousemove $((tx + 120)) "$(row 5)" click 1
sleep 0.4
check "a click on records[1].number, opened by clicks, marks its bytes" "$(mark)" "22: $(bytes 22 4)"
shot 2-a-click-in-the-tree-marks-the-field

# A click on a byte of the third line: the innermost field holding it is selected.
place "$frame"
xdotool windowactivate --sync "$frame"
xdotool mousemove $((X + 300)) $((Y + 26 + 14 * 2 + 7)) click 1
sleep 0.4
xdotool key alt+e o
at=$(clip)
k=$(((at - 4) / 16)) r=$(((at - 4) % 16))
if [ "$at" -lt 4 ]; then start=0 size=4
elif [ $r -lt 2 ]; then start=$((4 + 16 * k)) size=2
elif [ $r -lt 6 ]; then start=$((6 + 16 * k)) size=4
elif [ $r -lt 7 ]; then start=$((10 + 16 * k)) size=1
else start=$((11 + 16 * k)) size=9
fi
echo "the click marked byte $at, in the field at $start of $size bytes" >>"$out/checks.txt"
shot 3-a-click-in-the-dump-selects-the-field
enter_in_tree
check "a click on byte $at in the dump selects its field: Enter in the tree marks it" \
  "$(mark)" "$start: $(bytes $start $size)"

# A writer appends a record every half second while Auto-Refresh reads the file again.
(for i in 5 6 7 8 9 10; do sleep 0.5; record $i >>"$capture"; done) & writer=$!
shot 4-the-tree-follows-the-writer 1.6
wait $writer
writer=
sleep 1.5
shot 5-eleven-records
place "$tree"
xdotool mousemove $((tx + 120)) "$(row 5)" click 1
sleep 0.4
check "after the re-parses records[1] is still open: its number is where it was" "$(mark)" "22: $(bytes 22 4)"
xdotool windowactivate --sync "$frame"
xdotool key alt+s g
appears 'Go To File Offset'
xdotool type --delay 20 168
xdotool key Return
sleep 0.8
enter_in_tree
check "Go To the number of the last record appended selects it: Enter in the tree marks it" \
  "$(mark)" "166: $(bytes 166 4)"
shot 6-the-last-record-appended-selected

# A file of 2,500 records in a second window: the tree follows it, and scrolling down the
# array with the wheel loads its next page as the row that loads it comes into view.
long="$work/long.cap"
{ printf 'CAP1'; for i in $(seq 0 2499); do record $((i % 100)); done; } >"$long"
xdotool windowactivate --sync "$frame"
xdotool key alt+f o
appears 'Hexlark: Open File'
xdotool key ctrl+a
xdotool type --delay 10 "$long"
xdotool key Return
sleep 1.5
place "$tree"
xdotool mousemove $((tx + 21)) "$(row 1)" click 1
sleep 0.5
xdotool mousemove $((tx + 120)) "$(row 12)"
xdotool click --repeat 400 --delay 10 5
sleep 1
shot 7-the-array-scrolled-past-its-first-page
xdotool mousemove $((tx + 120)) "$(row 12)" click 1
sleep 0.4
capture=$long
at=$(mark)
at=${at%%:*}
check "the wheel scrolled past the first 1000 records, loading the next: a click on record $(((at - 4) / 16)) marks it" \
  "$([ $(((at - 4) / 16)) -ge 1000 ] && [ $(((at - 4) % 16)) -eq 0 ] && echo "$(mark)")" "$at: $(bytes "$at" 16)"

[ "$failed" -eq 0 ]
SESSION
echo "Screenshots and checks in $out"

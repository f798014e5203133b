#!/usr/bin/env bash
# Watches a file being written, as a user would, under a real window manager (openbox) on
# a virtual display: a writer appends a record to a capture file once a second and changes
# a field of the record before it, while Hexlark shows the file with Auto-Refresh (every
# 500 ms), Highlight Changes and Follow End of File on, as the profile starts them. Saves
# screenshots in the folder given (watch-check/ by default): the view following the end,
# the view scrolled up staying where it is, End following again, and the File Information
# window with the last change. Uses the build in build/ (scripts/build.sh makes it).
set -euo pipefail
source "$(dirname "$0")/desktop-check.sh"
desktop_check_start "${1:-}" watch-check

desktop_session <<'SESSION'
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
writer=
trap 'kill $writer $app $wm 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config/hexlark"
printf '[Hexlark]\nStayTiled=1\nHexOffsets=1\nAutoRefresh=1\nInterval=500\nHighlightChanges=1\nFollowEnd=1\n' \
  >"$work/config/hexlark/Hexlark.ini"
capture="$work/capture.bin"
# A record: 32 bytes, a tag, its number, the time and a status field.
record() { printf 'PKT\001%06d %s st=%s......\n' "$1" "$(date +%H:%M:%S)" "$2" | head -c 32; }
for i in $(seq 1 300); do record "$i" ok; done >"$capture"

openbox & wm=$!
sleep 1
XDG_CONFIG_HOME="$work/config" "$program" & app=$!
sleep 2
shot() { sleep 0.6; import -window root "$out/$1.png"; }
frame=$(xdotool search --name '^Hexlark$' | tail -1)
xdotool windowactivate --sync "$frame" 2>/dev/null || true
xdotool key alt+f o
sleep 0.8
xdotool windowactivate --sync "$(xdotool search --name 'Hexlark: Open File' | head -1)" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 10 "$capture"
xdotool key Return
sleep 1
xdotool key End

# The writer: a record a second, and the status of the one before it changed.
(
  i=300
  while :; do
    sleep 1
    size=$(stat -c %s "$capture")
    printf 'OK.' | dd of="$capture" bs=1 seek=$((size - 9)) conv=notrunc status=none
    i=$((i + 1))
    record "$i" new >>"$capture"
  done
) & writer=$!

sleep 2.5; shot 1-following
sleep 2.5; shot 2-still-following
xdotool key Up Up Up
sleep 3; shot 3-scrolled-up-stays
xdotool key End
sleep 2.5; shot 4-end-follows-again
xdotool key alt+f i
sleep 1.5; shot 5-information
kill $writer
SESSION
echo "Screenshots in $out"

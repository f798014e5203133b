#!/usr/bin/env bash
# What a frame costs while nobody looks at it: Auto-Refresh every 50 ms, 20 dump
# windows, and the frame visible, minimized, and fully covered by another window. The
# program's CPU time (user and system, from /proc) over the given seconds in each state,
# as a share of one core.
#
#   bench/idle-cpu.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR is the CMake build folder (default: build), which the script first builds with
# the benchmarks; SECONDS the length of each measurement (default: 60). Runs on a virtual
# X display of its own with openbox (xvfb-run, openbox, xdotool, xclock and strace are
# needed); screenshots of each state go to the folder $SHOTS when it is set.
set -euo pipefail

build=$(realpath -m "${1:-build}")
seconds=${2:-60}
program=$build/hexlark

if [ -z "${IDLE_CPU_DISPLAY:-}" ]; then
    source "$(dirname "$0")/timing.sh"
    build_benchmarks "$build" desktop
    IDLE_CPU_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$seconds"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/hexlark-idle-XXXXXX")
app='' wm='' cover=''
trap 'kill $app $cover $wm 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/config/hexlark" "$work/files"
printf '[Hexlark]\nAutoRefresh=1\nInterval=50\n' >"$work/config/hexlark/Hexlark.ini"
files=()
for i in $(seq -w 1 20); do
    head -c 65536 /dev/urandom >"$work/files/capture-$i.bin"
    files+=("$work/files/capture-$i.bin")
done

openbox >/dev/null 2>&1 & wm=$!
sleep 1
# A frame of its own, with no session folder to find another in.
env -u XDG_RUNTIME_DIR XDG_CONFIG_HOME="$work/config" "$program" "${files[@]}" & app=$!
frame=''
for _ in $(seq 50); do
    frame=$(xdotool search --pid "$app" --name '^Hexlark$' 2>/dev/null | tail -1) && [ -n "$frame" ] && break
    sleep 0.2
done
[ -n "$frame" ] || { echo "the frame did not show" >&2; exit 1; }
xdotool windowsize "$frame" 1600 1000
xdotool windowmove "$frame" 100 40
sleep 2

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
measure() {
    local name=$1 before after
    sleep 2 # let the change settle
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/idle-$name.png"
    before=$(cpu)
    sleep "$seconds"
    after=$(cpu)
    timeout -s INT 5 strace -f -e trace=openat -o "$work/opens" -p "$app" 2>/dev/null || true
    opens=$(grep -c 'capture-' "$work/opens" || true)
    awk -v n="$name" -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v o="$opens" \
        'BEGIN { printf "%-10s %6.2f %% of one core (%.2f s of CPU in %d s), files opened %d times in 5 s\n", n, 100 * t / hz / s, t / hz, s, o }'
}

echo "Auto-Refresh every 50 ms, 20 windows, ${seconds} s each:"
measure visible
xdotool windowminimize "$frame"
measure minimized
xdotool windowactivate "$frame" 2>/dev/null || xdotool windowmap "$frame"
sleep 1
xclock -geometry 1920x1080+0+0 -update 60 & cover=$!
sleep 1
xdotool search --pid "$cover" 2>/dev/null | tail -1 | xargs -r xdotool windowraise
measure covered

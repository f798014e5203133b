# Sourced by the checks that drive Hexlark under openbox on a virtual display.

# desktop_check_start ARG DEFAULT: goes to the source tree, installs the virtual display, the
# window manager and the tools that drive it when they are missing, and sets $out, the folder for the
# screenshots (ARG, or DEFAULT when it is empty; made, and made absolute), and $program,
# the build's hexlark or the one HEXLARK_PROGRAM names (an older build, say), which must
# be there.
desktop_check_start() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.."
    scripts/setup.sh desktop
    out=${1:-$2}
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    program="${HEXLARK_PROGRAM:-$PWD/build/hexlark}"
    [ -x "$program" ] || { echo "no build: run scripts/build.sh first" >&2; exit 1; }
}

# desktop_session: runs the script on standard input in a new shell on a virtual screen,
# with $program and $out as its two arguments. The screen is a free display number, or the
# one HEXLARK_DISPLAY gives (on a machine shared with others who run their own).
desktop_session() {
    local display=(-a)
    [ -z "${HEXLARK_DISPLAY:-}" ] || display=(-n "${HEXLARK_DISPLAY#:}")
    xvfb-run "${display[@]}" -s "-screen 0 1280x1024x24" bash -s "$program" "$out"
}

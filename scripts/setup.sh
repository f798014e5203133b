#!/usr/bin/env bash
# Installs the Debian packages Hexlark needs, when they are missing: what building and
# running it need, and what more each task named needs:
#   scripts/setup.sh [tests] [bench] [desktop] [package]
# tests: the test command's (GoogleTest, clang for the fuzzers, a CUPS scheduler and the
# PDF printer, the validators of the installed files, a virtual display); bench: the
# benchmarks' and the tools they are timed beside; desktop: a virtual display with a window
# manager, driven and photographed by the checks; package: what builds the Debian package.
# Safe to run again. Quiet: one line says what is installed; apt's output goes to a log,
# whose path and end are shown when the installation fails. No service is started, and none
# that the installation enabled is left enabled: the tests start the CUPS scheduler they need
# in a folder of their own, and a viewer should not turn on a print server.
set -euo pipefail

build=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libxcb1-dev qt6-qpa-plugins
  libcups2-dev libyaml-cpp-dev zlib1g-dev
  fonts-dejavu-core fonts-liberation
  # Japanese glyphs for text in the character column, which the default faces lack.
  fonts-ipafont-gothic
)
tests=(
  libgtest-dev libgmock-dev
  clang libclang-rt-dev
  cups cups-client printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream groff-base
  xvfb xauth xdotool imagemagick
)
bench=(libbenchmark-dev hyperfine ripgrep xxd strace poppler-utils cups cups-client python3 python3-yaml
  nodejs time)
# npm, which the structure benchmark installs its JavaScript parser with, is a package of its
# own beside Debian's nodejs; some other builds of nodejs bring it, and conflict with it.
command -v npm >/dev/null || bench+=(npm)
desktop=(xvfb xauth x11-apps x11-utils imagemagick openbox xdotool xclip xxd)
package=(dpkg-dev file lintian)

packages=("${build[@]}")
purpose="to build and run it"
for task in "$@"; do
  case $task in
    tests) packages+=("${tests[@]}"); purpose+=", for the tests" ;;
    bench) packages+=("${bench[@]}"); purpose+=", for the benchmarks" ;;
    desktop) packages+=("${desktop[@]}"); purpose+=", for the desktop checks" ;;
    package) packages+=("${package[@]}"); purpose+=", for its package" ;;
    *) echo "scripts/setup.sh: unknown task '$task' (tests, bench, desktop or package)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  case " ${missing[*]} " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
  # A Debian installed with a root password has no sudo: then root installs them.
  if ! command -v sudo >/dev/null; then
    echo "Hexlark needs these Debian packages, which are missing: ${missing[*]}" >&2
    echo "There is no sudo here; run this as root (su -), then run this again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

log=$(mktemp "${TMPDIR:-/tmp}/hexlark-setup.XXXXXX")
echo "Installing ${#missing[@]} Debian packages for Hexlark ($purpose): ${missing[*]}"

# The links that make a service start with the system.
enabled() { find /etc/systemd/system /etc/rc[2-5].d -type l 2>/dev/null | LC_ALL=C sort; }
before=$(enabled)

# While the packages install, no service starts (the standard way to forbid it), unless the
# system has a policy of its own already.
policy=/usr/sbin/policy-rc.d
ours=false
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# Put here by Hexlark'"'"'s set-up while it installs packages.\nexit 101\n' |
    $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  ours=true
fi
trap '$ours && $sudo rm -f "$policy"' EXIT

failed() {
  echo "Installing the packages failed; the whole log is $log. Its end:" >&2
  tail -n 15 "$log" >&2
  exit 1
}
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update >>"$log" 2>&1 || failed
$sudo apt-get install -y --no-install-recommends "${missing[@]}" >>"$log" 2>&1 || failed

# What the installation enabled is disabled again as an administrator would, which later
# upgrades of the packages respect.
new=$(LC_ALL=C comm -13 <(printf '%s\n' "$before") <(enabled))
links=$(grep '^/etc/systemd/' <<<"$new" || true)
units=$(for link in $links; do basename "$(readlink "$link")"; done | sort -u)
scripts=$({ grep '^/etc/rc.\.d/S' <<<"$new" || true; } | sed 's|.*/S[0-9][0-9]||' | sort -u)
if [ -n "$units" ]; then
  if command -v systemctl >/dev/null; then
    $sudo systemctl disable $units >>"$log" 2>&1 || failed
  else
    $sudo rm -f $links
  fi
fi
for script in $scripts; do
  $sudo update-rc.d "$script" disable >>"$log" 2>&1 || failed
done
rm -f "$log"

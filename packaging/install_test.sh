#!/usr/bin/env bash
# Installs a build into a temporary folder and checks the result as a distribution would:
# the files and their modes, nothing outside the prefix, the validators of the desktop
# entry, the metadata and the manual pages, and that the installed program finds its help.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=/opt/hexlark
id=io.github.hexlark.Hexlark

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/dest
root=$dest$prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Folders are made with the umask, as every installation makes them.
umask 022
DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null

# The tree: exactly these files, programs executable by all, the rest readable by all.
expected="bin/hexlark 755
bin/hexlark-cli 755
share/applications/$id.desktop 644
share/hexlark/hexlark.hlp 644
share/icons/hicolor/128x128/apps/$id.png 644
share/icons/hicolor/256x256/apps/$id.png 644
share/icons/hicolor/32x32/apps/$id.png 644
share/icons/hicolor/64x64/apps/$id.png 644
share/man/man1/hexlark-cli.1.gz 644
share/man/man1/hexlark.1.gz 644
share/metainfo/$id.metainfo.xml 644"
actual=$(cd "$root" && find . -type f -printf '%P %m\n' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"
if outside=$(cd "$dest" && find . -mindepth 1 -printf '/%P\n' | grep -v -x -F -e /opt -e "$prefix" |
  grep -v "^$prefix/"); then
  fail "installed outside $prefix: $outside"
fi
if odd=$(find "$root" -type d ! -perm 755 -printf '%P %m\n' | grep .); then
  fail "folders without mode 755: $odd"
fi
if links=$(find "$dest" ! -type f ! -type d | grep .); then
  fail "neither files nor folders: $links"
fi

# The validators distributions run.
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream")"
# File managers offer Hexlark in "Open With" for any file and hand it the files chosen;
# nothing installed makes it the default application.
entry=$root/share/applications/$id.desktop
grep -q -x 'Exec=hexlark %F' "$entry" || fail "the desktop entry does not take files (%F)"
grep -q -x 'MimeType=application/octet-stream;' "$entry" || fail "the desktop entry offers no type"
if defaults=$(find "$dest" -name 'mimeapps.list' -o -name 'defaults.list' | grep .); then
  fail "installed a default application list: $defaults"
fi
for page in hexlark hexlark-cli; do
  warnings=$(zcat "$root/share/man/man1/$page.1.gz" | groff -ww -z -man 2>&1) ||
    fail "groff cannot render $page.1"
  [ -z "$warnings" ] || fail "groff warns on $page.1: $warnings"
done

# The manual page and --help name the same commands and options (the page also tells of
# --help itself).
options() { grep -o -E -e '--[a-z][a-z-]*|\<(dump|find|diff)\>' | grep -v -x -e --help | LC_ALL=C sort -u; }
from_help=$("$root/bin/hexlark-cli" --help | options)
from_page=$(zcat "$root/share/man/man1/hexlark-cli.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null |
  options)
[ "$from_help" = "$from_page" ] || fail "hexlark-cli --help and hexlark-cli(1) differ:
$(diff <(echo "$from_help") <(echo "$from_page") || true)"

# Every icon is the picture enlarged by whole pixels.
small=$root/share/icons/hicolor/32x32/apps/$id.png
for size in 32 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "$icon is not ${size}x$size"
  convert "$small" -sample "${size}x$size" "$work/sampled.png"
  diff=$(compare -metric AE "$work/sampled.png" "$icon" null: 2>&1) ||
    fail "the ${size}x$size icon is not the picture enlarged by whole pixels ($diff)"
done

# The installed program, on a display of its own, shows its help index on F1: its help
# file was found.
mkdir -p "$work/config"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
export HEXLARK=$root/bin/hexlark
if ! xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$HEXLARK" & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  frame=$(timeout 30 xdotool search --sync --onlyvisible --name "^Hexlark$" | head -n1)
  xdotool windowfocus --sync "$frame"
  xdotool key F1
  timeout 30 xdotool search --sync --onlyvisible --name "^Hexlark Help - Hexlark Help Index$" >/dev/null
' >"$work/gui" 2>&1; then
  fail "the installed hexlark did not show its help index: $(cat "$work/gui")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed tree, validators, manual pages, icons and help lookup are fine"

#!/usr/bin/env bash
# The changelog and the AppStream metadata are kept by hand, release by release; their
# newest entries, and what hexlark answers to --version, must give the project's version.
#   version_test.sh VERSION HEXLARK
set -euo pipefail
version=$1
hexlark=$2
here=$(dirname "$0")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Both records list their newest release first.
newest=$(sed -n -E '1s/^hexlark \(([^)]*)\).*/\1/p' "$here/changelog")
[ "$newest" = "$version" ] ||
  fail "the package's changelog starts with version '$newest', not $version"
newest=$(grep -m1 -o -E '<release version="[^"]*"' "$here/io.github.hexlark.Hexlark.metainfo.xml" |
  sed -E 's/.*"([^"]*)"$/\1/' || true)
[ "$newest" = "$version" ] || fail "the metadata's newest release is '$newest', not $version"

# The program answers before Qt starts, so it needs no display.
if answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$hexlark" --version); then
  [ "$answer" = "hexlark $version" ] || fail "hexlark --version says '$answer'"
else
  fail "hexlark --version failed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the changelog, the metadata and hexlark --version give version $version"

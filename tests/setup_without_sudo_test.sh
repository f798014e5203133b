#!/usr/bin/env bash
# The set-up as a user without sudo (a Debian installed with a root password has none)
# meets it: it names the missing packages and the one command for root, installs
# nothing, and fails.
#   setup_without_sudo_test.sh SETUP
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# A user's PATH without sudo: the tools the script uses, a user id that is not root's,
# no package installed but g++, and an apt-get that records being run.
for tool in bash grep cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
cat >"$work/bin/id" <<'STUB'
#!/bin/bash
echo 1000
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
[ "${*: -1}" = g++ ] && printf 'install ok installed'
exit 0
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/bash
touch "$work/apt-get-ran"
STUB
chmod +x "$work/bin/"*
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

status=0
output=$(env -i PATH="$work/bin" "$work/bin/bash" "$setup" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "it exits 0"
[ ! -e "$work/apt-get-ran" ] || fail "it ran apt-get"
case $output in
  *"sudo: command not found"* | *"sudo: not found"*) fail "it tried sudo:"$'\n'"$output" ;;
esac
[[ $output == *"missing: "*cmake* ]] || fail "it does not name the missing packages:"$'\n'"$output"
[[ $output != *"missing: "*"g++"* ]] || fail "it names an installed package as missing"
command=$(printf '%s\n' "$output" | grep -c '^  apt-get update && apt-get install -y .*cmake') || true
[ "$command" -eq 1 ] || fail "it does not give the one command for root:"$'\n'"$output"

[ "$failures" -eq 0 ]

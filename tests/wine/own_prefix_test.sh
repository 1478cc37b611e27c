#!/usr/bin/env bash
# ctest run by hand in the Windows build, as a developer would, without what make windows
# sets (no WINEPREFIX, no WINEDEBUG) and with a home folder of its own: the tests TEST...
# (a suite test, which ctest starts through the build's wine runner, and a console test,
# which starts wine itself) still run and pass in the build's own wine prefix, and the home
# folder is left as empty as it was, with no ~/.wine.
#
#   own_prefix_test.sh CTEST BUILD TEST...
set -uo pipefail
ctest=$1 build=$2
shift 2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
names=$(IFS='|'; echo "$*")

output=$(env -u WINEPREFIX -u WINEDEBUG -u WINEDLLOVERRIDES HOME="$home" \
  "$ctest" --test-dir "$build" --no-tests=error -R "^($names)\$" 2>&1)
status=$?
echo "$output"
if [ "$status" -ne 0 ]; then
  echo "FAILED: ctest by hand ended with status $status"
  exit 1
fi
if ! grep -q "tests passed, 0 tests failed out of $#\$" <<< "$output"; then
  echo "FAILED: ctest by hand did not run the $# tests $*"
  exit 1
fi
left=$(cd "$home" && find . -mindepth 1)
if [ -n "$left" ]; then
  echo "FAILED: ctest by hand wrote into the home folder:"
  head -n 20 <<< "$left"
  exit 1
fi
echo "ctest by hand ran $* in the build's own prefix and left the home folder empty"

#!/bin/sh
# Runs a Windows program under wine, quietly, in a prefix of its own: the one --prefix names
# (the Windows build gives its own, so that neither the build nor a ctest run by hand makes
# a prefix in the home folder), else the one WINEPREFIX names. Wine's menu builder, which
# would write desktop menu entries into the home folder, stays off. Debian keeps wine64
# outside PATH.
#
#   wine-run.sh [--prefix DIR] PROGRAM [ARGUMENT...]
if [ "$1" = --prefix ]; then
  WINEPREFIX=$2
  export WINEPREFIX
  shift 2
fi
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEDEBUG WINEDLLOVERRIDES
for wine in /usr/lib/wine/wine64 /usr/bin/wine64 /usr/bin/wine; do
  [ -x "$wine" ] && exec "$wine" "$@"
done
echo "wine-run.sh: wine is not installed" >&2
exit 127

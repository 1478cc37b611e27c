#!/bin/sh
# Runs a Windows program under wine, quietly, in the prefix that WINEPREFIX names (the
# Windows build's own, when make windows runs it). Debian keeps wine64 outside PATH.
WINEDEBUG=${WINEDEBUG:--all}
export WINEDEBUG
for wine in /usr/lib/wine/wine64 /usr/bin/wine64 /usr/bin/wine; do
  [ -x "$wine" ] && exec "$wine" "$@"
done
echo "wine-run.sh: wine is not installed" >&2
exit 127

#!/bin/sh
# Runs a Windows program under wine, quietly, in a prefix of its own: the one --prefix names
# (the Windows build gives its own, so that neither the build nor a ctest run by hand makes
# a prefix in the home folder), else the one WINEPREFIX names. Wine's menu builder, which
# would write desktop menu entries into the home folder, stays off. With --server it runs
# the wineserver of that wine instead (--server -k ends the prefix's server).
#
#   wine-run.sh [--prefix DIR] PROGRAM [ARGUMENT...]
#   wine-run.sh [--prefix DIR] --server [ARGUMENT...]
#
# Wine is the program WINE names, else wine64 or wine on PATH, else Debian's wine64, which
# Debian keeps outside PATH in /usr/lib/wine. Its server is the one WINESERVER names, else
# the wineserver beside that wine (a server of another wine's version would not talk to
# it), else wineserver on PATH.
if [ "$1" = --prefix ]; then
  WINEPREFIX=$2
  export WINEPREFIX
  shift 2
fi
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEDEBUG WINEDLLOVERRIDES

found_wine() {
  for wine in "${WINE:-}" "$(command -v wine64)" "$(command -v wine)" /usr/lib/wine/wine64; do
    [ -n "$wine" ] && [ -x "$wine" ] && { echo "$wine"; return 0; }
  done
  return 1
}

# Beside the wine as named and, where that is a link, beside the file it leads to.
found_server() {
  if [ -n "${WINESERVER:-}" ]; then
    echo "$WINESERVER"
    return 0
  fi
  wine=$(found_wine) &&
    for folder in "$(dirname "$wine")" "$(dirname "$(readlink -f "$wine")")"; do
      [ -x "$folder/wineserver" ] && { echo "$folder/wineserver"; return 0; }
    done
  command -v wineserver
}

if [ "$1" = --server ]; then
  shift
  server=$(found_server) || { echo "wine-run.sh: wineserver is not installed" >&2; exit 127; }
  exec "$server" "$@"
fi
wine=$(found_wine) || { echo "wine-run.sh: wine is not installed" >&2; exit 127; }
# Windows keeps some addresses fixed (the shared user data at 0x7FFE0000 among them), and a
# wine without its preloader, as Debian's, maps them only after the loader has started.
# With the address space laid out at random the loader's heap now and then lies on one of
# them, and the program fails to start ("failed to map the shared user data"; a child it
# starts fails with error 1359). Laid out the same on every run, the heap comes right
# after the loader, below them; the programs wine starts inherit the setting.
if setarch -R true 2> /dev/null; then
  exec setarch -R "$wine" "$@"
fi
exec "$wine" "$@"

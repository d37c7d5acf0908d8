#!/usr/bin/env bash
# Runs a Windows program under Wine: a private prefix under build/, no Mono or Gecko installer,
# a display (a private Xvfb when there is none) and a time limit so that a hung program fails
# instead of hanging the caller.  Used by ctest as the cross-compiling emulator and by `make run`.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
limit="${WINRUN_TIMEOUT:-180}"

if [ ! -f "$WINEPREFIX/.created" ]; then
  mkdir -p "$WINEPREFIX" "$root/build"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.created" ]; then
      "$here/with-display.sh" sh -c 'wineboot -i >/dev/null 2>&1; wineserver -w' && touch "$WINEPREFIX/.created"
    fi
  ) 9>"$root/build/.wineprefix.lock"
fi

[ $# -eq 0 ] && exit 0
exec "$here/with-display.sh" timeout -k 5 "$limit" wine "$@"

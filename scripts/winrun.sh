#!/usr/bin/env bash
# Runs a Windows program under Wine: a private prefix under build/, no Mono or Gecko installer,
# a display (a private Xvfb when there is none) and a time limit so that a hung program fails
# instead of hanging the caller.  Used by ctest as the cross-compiling emulator and by `make run`.
# WINRUN_ARCH=64 runs 64-bit programs with Wine's 64-bit loader in a prefix of their own (the
# test build on machines that cannot run 32-bit programs, see scripts/runs-32bit.sh).
# WINRUN_ISOLATED=1 gives the run a Wine session and a virtual display of its own: a prefix made
# from the prepared one (its programs and libraries linked, every other file copied) and a private
# Xvfb, both removed afterwards.  Tests that read their windows off the screen run so side by side,
# no window of another run over theirs and no Wine server shared.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
if [ "${WINRUN_ARCH:-32}" = 64 ]; then
  export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix64}"
  export WINELOADER=/usr/lib/wine/wine64
  wine=/usr/lib/wine/wine64
else
  export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
  wine=wine
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
limit="${WINRUN_TIMEOUT:-180}"

if [ ! -f "$WINEPREFIX/.created" ]; then
  mkdir -p "$WINEPREFIX" "$root/build"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.created" ]; then
      "$here/with-display.sh" sh -c "'$wine' wineboot -i >/dev/null 2>&1; wineserver -w" && touch "$WINEPREFIX/.created"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Wine's own fonts: Marlett draws the symbols of every title-bar button, and Wine's "MS Sans Serif"
# (the font of the dialog templates) and Tahoma ("MS Shell Dlg") have the metrics of their Windows
# namesakes.  Debian's fonts-wine puts them in /usr/share/wine/fonts, but Debian's Wine looks for its
# fonts one folder higher (/usr/share/fonts), so a prefix would see none of them: the title-bar
# buttons would show Marlett's letters ("0 2 r") and dialog texts would fall back to a Linux font of
# other metrics and be cut.  Every Wine program also reads the prefix's own Fonts folder, so the
# fonts are linked there, in a new prefix and in one made before.
wine_fonts=/usr/share/wine/fonts
prefix_fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d "$wine_fonts" ] && [ -d "$prefix_fonts" ] && [ ! -e "$prefix_fonts/marlett.ttf" ]; then
  (
    flock 9
    for f in "$wine_fonts"/*; do
      [ -e "$f" ] && [ ! -e "$prefix_fonts/${f##*/}" ] && ln -s "$f" "$prefix_fonts/"
    done
  ) 9>"$WINEPREFIX.lock"
fi

# A virtual display has no window manager.  Wine's X11 driver, which leaves windows with a title
# bar to the window manager, then waits up to two seconds for one to withdraw each such window
# that is hidden or destroyed (every dialog closed, every message box answered).  In the prefixes
# of tests and benchmarks Wine keeps its windows itself instead ("Managed"="N"), as it does with
# no window manager in any case; the title bars and frames are Wine's own either way.  A prefix for
# a desktop with a window manager (WINRUN_DESKTOP=1, see run-morvalin.sh) keeps the default.
if [ "${WINRUN_DESKTOP:-0}" != 1 ] && [ -f "$WINEPREFIX/.created" ] && [ ! -f "$WINEPREFIX/.unmanaged" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.unmanaged" ]; then
      "$here/with-display.sh" sh -c "'$wine' reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 && wineserver -w" &&
        grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" && touch "$WINEPREFIX/.unmanaged"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

[ $# -eq 0 ] && exit 0
# Wine's server and its background programs (services, the desktop process) are started by the
# first program of a session and inherit that program's output, which they keep open until the
# session ends.  A caller that reads the program's output to its end (ctest does) would then wait
# for every other Wine program of the session.  So the program writes into a file of its own,
# which is shown when it ends.
out="$(mktemp "${TMPDIR:-/tmp}/winrun.XXXXXX")"
if [ "${WINRUN_ISOLATED:-0}" = 1 ]; then
  template="$WINEPREFIX"
  session="$(mktemp -d "$template.session.XXXXXX")"
  trap 'rm -rf "$session"' EXIT
  trap 'exit 143' TERM INT
  cp -al "$template/." "$session/"
  rm -rf "$session"/drive_c/users/*/Temp/* "$session/.created" "$session/.unmanaged"
  # Wine rewrites settings files in place, so only the programs and libraries, which it never
  # writes, stay shared with the prepared prefix.
  find "$session" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' \
       -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.tlb' -o -iname '*.nls' \) -print0 |
    while IFS= read -r -d '' f; do cp -p "$f" "$f.own" && mv -f "$f.own" "$f"; done
  export WINEPREFIX="$session"
  unset DISPLAY MV_OWN_DISPLAY
  export MV_PRIVATE_DISPLAY=1
  # The session's server and background programs end before the display and the prefix go.
  "$here/with-display.sh" sh -c 'timeout -k 5 "$@"; rc=$?; wineserver -k; wineserver -w; exit $rc' \
    winrun "$limit" "$wine" "$@" >"$out" 2>&1
  rc=$?
else
  "$here/with-display.sh" timeout -k 5 "$limit" "$wine" "$@" >"$out" 2>&1
  rc=$?
fi
cat "$out"
rm -f "$out"
exit $rc

#!/usr/bin/env bash
# Starts the drawing program under Wine on an example structure (EXAMPLE=..., default quartz).
# With a display the window opens there and the program runs until it is closed.  Without one it
# runs on a private virtual display: once the structure is drawn a screenshot is saved as a PNG file
# (its path is printed) and the program is ended.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
exe="$root/build/win/bin/morvalin_w.exe"
winrun="$here/winrun.sh"
# A machine that cannot run 32-bit programs runs the 64-bit build of the same sources.
if ! "$here/runs-32bit.sh"; then
  exe="$root/build/win64/bin/morvalin_w.exe"
  winrun="$here/winrun64.sh"
  export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix64}" WINELOADER=/usr/lib/wine/wine64
fi
example="${EXAMPLE:-$root/examples/quartz.vrk}"
[ -f "$exe" ] || { echo "run: $exe is not built" >&2; exit 1; }
[ -f "$example" ] || { echo "run: no example $example" >&2; exit 1; }
example="$(cd "$(dirname "$example")" && pwd)/$(basename "$example")"
winpath="Z:${example//\//\\}"

if [ -n "${DISPLAY:-}" ]; then
  # Interactive: no time limit, and a prefix of its own in which the desktop's window manager
  # keeps the windows (the tests' prefixes leave them to Wine, see winrun.sh).
  if [ "$winrun" = "$here/winrun64.sh" ]; then export WINEPREFIX="$root/build/wineprefix64-desktop"
  else export WINEPREFIX="$root/build/wineprefix-desktop"; fi
  WINRUN_DESKTOP=1 WINRUN_TIMEOUT=0 exec "$winrun" "$exe" "$winpath"
fi

"$winrun"   # creates the Wine prefix when it is missing
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$root/build/run"
shot="$root/build/run/morvalin_w-$(date +%Y%m%d-%H%M%S).png"
export MV_EXE="$exe" MV_FILE="$winpath" MV_SHOT="$shot"

# Runs on the private display: a Wine desktop of the display's size holds the maximised window.
# The structure counts as drawn when the title names the file and the middle of the screen is no
# longer all background.
"$here/with-display.sh" bash -c '
  setsid "${WINELOADER:-wine}" explorer /desktop=morvalin,1280x1024 "$MV_EXE" "$MV_FILE" >/dev/null 2>&1 &
  pid=$!
  drawn=0
  for _ in $(seq 120); do
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
    xwininfo -root -tree 2>/dev/null | grep -q "\"MORVALIN - " || continue
    import -window root "$MV_SHOT" 2>/dev/null || continue
    lit=$(convert "$MV_SHOT" -crop 768x614+256+205 +repage -format "%[fx:maxima]" info: 2>/dev/null || echo 0)
    if awk -v v="$lit" "BEGIN { exit !(v > 0.2) }"; then drawn=1; sleep 1; import -window root "$MV_SHOT"; break; fi
  done
  kill -- -"$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$drawn" = 1 ]
'
rc=$?
if [ $rc -eq 0 ]; then
  echo "Screenshot: $shot"
else
  echo "run: the structure was not drawn within 60 s" >&2
  exit 1
fi

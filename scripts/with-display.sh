#!/usr/bin/env bash
# Runs a command with an X display: the caller's when DISPLAY is set, otherwise a private
# Xvfb at 24 bits per pixel (the drawing program refuses 8-bit screens), stopped afterwards.
# With MV_PRIVATE_DISPLAY=1 the caller's display is not used (tests must not depend on the
# user's screen); a display this script started itself is used again by nested calls.
# Xvfb chooses a free display number itself and tells it once it accepts connections, so that
# any number of these scripts can start displays at the same time.
set -u
if [ -n "${DISPLAY:-}" ]; then
  if [ "${MV_PRIVATE_DISPLAY:-0}" != 1 ] || [ "$DISPLAY" = "${MV_OWN_DISPLAY:-}" ]; then
    exec "$@"
  fi
fi
geometry="${XVFB_GEOMETRY:-1280x1024x24}"
ready="$(mktemp -u "${TMPDIR:-/tmp}/with-display.XXXXXX")"
mkfifo "$ready" || { echo "with-display: no pipe for Xvfb" >&2; exit 1; }
Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xpid=$!
# The number arrives when the display is ready; the pipe ends empty when Xvfb gave up.
n=""
read -r n <"$ready"
rm -f "$ready"
if [ -z "$n" ] || ! kill -0 "$xpid" 2>/dev/null; then
  kill "$xpid" 2>/dev/null
  echo "with-display: could not start Xvfb" >&2
  exit 1
fi
export DISPLAY=":$n" MV_OWN_DISPLAY=":$n"
"$@"
rc=$?
kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
exit $rc

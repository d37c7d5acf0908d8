#!/usr/bin/env bash
# Runs a command with an X display: the caller's when DISPLAY is set, otherwise a private
# Xvfb at 24 bits per pixel (the drawing program refuses 8-bit screens), stopped afterwards.
# With MV_PRIVATE_DISPLAY=1 the caller's display is not used (tests must not depend on the
# user's screen); a display this script started itself is used again by nested calls.
set -u
if [ -n "${DISPLAY:-}" ]; then
  if [ "${MV_PRIVATE_DISPLAY:-0}" != 1 ] || [ "$DISPLAY" = "${MV_OWN_DISPLAY:-}" ]; then
    exec "$@"
  fi
fi
geometry="${XVFB_GEOMETRY:-1280x1024x24}"
for n in $(seq 90 190); do
  [ -e "/tmp/.X${n}-lock" ] && continue
  Xvfb ":$n" -screen 0 "$geometry" -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xpid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    export DISPLAY=":$n" MV_OWN_DISPLAY=":$n"
    "$@"
    rc=$?
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
    exit $rc
  fi
done
echo "with-display: could not start Xvfb" >&2
exit 1

#!/usr/bin/env bash
# Runs a command with an X display: the caller's when DISPLAY is set, otherwise a private
# Xvfb at 24 bits per pixel (the drawing program refuses 8-bit screens), stopped afterwards.
set -u
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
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
    export DISPLAY=":$n"
    "$@"
    rc=$?
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
    exit $rc
  fi
done
echo "with-display: could not start Xvfb" >&2
exit 1

#!/usr/bin/env bash
# The layout rule of the tree: only files under a win/ folder include <windows.h>, only the graphics
# backend of the drawing program (gw_graphicslib_gl.cpp and .h) includes OpenGL or calls it, and no
# source reaches another folder with a "../" include.  Prints each file that breaks it.
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root" || exit 2
bad=0
for dir in common quelmo morvalin_w nolt_new morvalin_setup symmetry metric; do
  [ -d "$dir" ] || continue
  while IFS= read -r f; do
    case "$f" in */win/*) continue ;; esac
    if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows\.h|GL/)' "$f"; then
      echo "windows.h or GL outside a win/ folder: $f"; bad=1
    fi
  done < <(find "$dir" -name '*.cpp' -o -name '*.h')
  # Everything else asks the backend for what it needs of OpenGL (frames, pixels, the context).
  while IFS= read -r f; do
    case "$(basename "$f")" in gw_graphicslib_gl.cpp | gw_graphicslib_gl.h) continue ;; esac
    if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<GL/|\b(gl|glu|wgl)[A-Z][A-Za-z0-9]*[[:space:]]*\(' "$f"; then
      echo "OpenGL outside the graphics backend: $f"; bad=1
    fi
  done < <(find "$dir" -name '*.cpp' -o -name '*.h')
done
if grep -rEn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' --include='*.cpp' --include='*.h' \
     common quelmo morvalin_w nolt_new morvalin_setup symmetry metric tests benchmarks 2>/dev/null; then
  bad=1
fi
# metric.dll reaches the space-group code only through the symmetry library's public headers.
symmetry_public="space_group.h symmetry_dll.h"
for h in $(cd symmetry 2>/dev/null && ls *.h); do
  case " $symmetry_public " in *" $h "*) continue ;; esac
  if grep -rEn "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$h\"" --include='*.cpp' --include='*.h' metric 2>/dev/null; then
    echo "metric/ includes the inside of the symmetry library ($h); use space_group.h"; bad=1
  fi
done
exit $bad

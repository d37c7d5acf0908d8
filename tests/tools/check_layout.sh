#!/usr/bin/env bash
# The layout rule of the tree: only files under a win/ folder include <windows.h> or OpenGL, and no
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
done
if grep -rEn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' --include='*.cpp' --include='*.h' \
     common quelmo morvalin_w nolt_new morvalin_setup symmetry metric tests benchmarks 2>/dev/null; then
  bad=1
fi
exit $bad

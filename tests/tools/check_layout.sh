#!/usr/bin/env bash
# The layout rule of the tree: only files under a win/ folder include <windows.h>, only the graphics
# backend of the drawing program (gw_graphicslib_win.cpp and .h) includes OpenGL or calls it, no
# source reaches another folder with a "../" include, metric.dll reaches the space-group code only
# through the symmetry library's public headers, no room of a program includes a room above it, no
# two headers share a name, win/ files are named for their topic, ids are named only in the
# programs' resource headers, and every seam to the window side is a port of common/port.h.  Prints
# each file that breaks it.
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
    case "$(basename "$f")" in gw_graphicslib_win.cpp | gw_graphicslib_win.h) continue ;; esac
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

# Rooms of a program, lowest first: a file may include headers of its own room and of the rooms
# below it, never of a room above (a room's win/ folder belongs to its room).  Includes name headers
# bare, so a header is found by its file name; the rule below keeps those names unique.
check_rooms() {
  local program=$1; shift
  local rooms=("$@") i j h f
  for ((i = 0; i < ${#rooms[@]}; i++)); do
    for ((j = i + 1; j < ${#rooms[@]}; j++)); do
      while IFS= read -r h; do
        while IFS= read -r f; do
          echo "$f includes $h of the higher room $program/${rooms[j]}"; bad=1
        done < <(grep -rlE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$h\"" --include='*.cpp' --include='*.h' \
                   "$program/${rooms[i]}")
      done < <(find "$program/${rooms[j]}" -name '*.h' -printf '%f\n')
    done
  done
}
[ -d nolt_new/engine ] && check_rooms nolt_new engine shell
[ -d morvalin_w/structure ] && check_rooms morvalin_w structure scene shell media

# No two headers of one name in the product (each program's resource.h stands in its own folder of
# resources/ and is not part of this).
dups=$(find common quelmo morvalin_w nolt_new morvalin_setup symmetry metric -name '*.h' -printf '%f\n' 2>/dev/null |
       sort | uniq -d)
if [ -n "$dups" ]; then
  for h in $dups; do echo "two headers named $h:" $(find common quelmo morvalin_w nolt_new morvalin_setup symmetry metric -name "$h"); done
  bad=1
fi

# Files of a win/ folder are named <topic>_win.cpp and <topic>_win.h, so that no Windows header
# shares its name with a portable one; the DLLs' Windows entry points stand in such folders too.
# Every win/ folder of the product is found, so a new one is held to the rule without being listed.
while IFS= read -r f; do
  case "$f" in *_win.cpp|*_win.h) ;; *) echo "a file of a win/ folder not named <topic>_win: $f"; bad=1 ;; esac
done < <(find common quelmo morvalin_w nolt_new morvalin_setup symmetry metric -path '*/win/*' -type f 2>/dev/null)
# Every dialog, control and command number is named once, in the program's resource header
# (resources/<program>/resource.h); the resource scripts, the code and the tests use the names.
# A resource script names no dialog, menu or control by a bare number (-1, the static texts'
# number, stays), neither the product nor the Windows tests keep id constants of their own, no code
# or test writes a command number (300xx) out, and the Windows tests and benchmarks pass no
# control of the programs (1000 to 1999) to a dialog-item call by its number.
while IFS= read -r f; do
  if grep -nE '^[0-9]+[[:space:]]+(DIALOG|DIALOGEX|MENU)\b|^[[:space:]]*(EDITTEXT|LISTBOX|COMBOBOX|CONTROL)[[:space:]]+[0-9]|"[^"]*",[[:space:]]*[0-9]+,' "$f"; then
    echo "a resource script with a raw dialog, menu or control number: $f"; bad=1
  fi
done < <(find resources -name '*.rc')
if grep -rnE '^[[:space:]]*((constexpr|const)[[:space:]]+[A-Za-z_ ]+[[:space:]]+(ID[A-Z]?_[A-Za-z0-9_]+|[A-Z_]+_DIALOG)[[:space:]]*=[[:space:]]*[0-9]|#[[:space:]]*define[[:space:]]+ID[A-Z]?_[A-Za-z0-9_]+[[:space:]]+[0-9])' \
     --include='*.cpp' --include='*.h' common quelmo morvalin_w nolt_new morvalin_setup tests/win 2>/dev/null; then
  echo "id constants outside the resource headers (name them in resources/<program>/resource.h)"; bad=1
fi
if grep -rnP '(?<![.\w])30[01]\d\d(?!\d)' --include='*.cpp' --include='*.h' \
     common quelmo morvalin_w nolt_new morvalin_setup tests benchmarks 2>/dev/null; then
  echo "raw command numbers (300xx) in the code or the tests; use the IDM_ names of resource.h"; bad=1
fi
# The Windows calls that take a dialog item, and the tests' own helpers that take (dialog, item).
item_calls='GetDlgItem|GetDlgItemTextA|SetDlgItemTextA|GetDlgItemInt|SetDlgItemInt|SendDlgItemMessageA|CheckDlgButton'
item_calls+='|IsDlgButtonChecked|set_text|get_text|click|click_now|post_click|press|type|box|checked'
item_calls+='|visible|close|open_chooser|delete_row|control_colour'
if grep -rnP "\b($item_calls)\(\s*[^,()]+,\s*1\d{3}(?!\d)|\bMAKEWPARAM\(\s*1\d{3}(?!\d)" \
     --include='*.cpp' --include='*.h' tests/win benchmarks/win 2>/dev/null; then
  echo "raw control numbers in the Windows tests or benchmarks; use the IDC_ names of resource.h"; bad=1
fi

# Seams: portable code reaches the window side (and the loaded libraries) through ports of
# common/port.h, whose do-nothing default is installed in code and replaced by the window side at
# start-up.  So no source file supplies a default at link time (*_nolib.cpp), a portable file tests
# _WIN32 only to choose the calling convention of the libraries or the path separator, and no port
# keeps its own "previous one" logic beside the helper.
nolib=$(find common quelmo morvalin_w nolt_new morvalin_setup symmetry metric -name '*_nolib.*' 2>/dev/null)
if [ -n "$nolib" ]; then
  echo "a default chosen at link time (install a do-nothing port object instead):" $nolib; bad=1
fi
win32_allowed=" common/pathsep.h common/stdcall.h "
while IFS= read -r f; do
  case "$f" in */win/*) continue ;; esac
  case "$win32_allowed" in *" $f "*) continue ;; esac
  if grep -Eq '^[[:space:]]*#[[:space:]]*(ifn?def[[:space:]]+_WIN32|(el)?if.*defined[[:space:]]*\(?[[:space:]]*_WIN32)' "$f"; then
    echo "a portable file that tests _WIN32 (install the Windows side through a port): $f"; bad=1
  fi
done < <(find common quelmo morvalin_w nolt_new morvalin_setup symmetry metric -name '*.cpp' -o -name '*.h')
if grep -rnE 'return[[:space:]]+old[[:space:]]*==[[:space:]]*&' --include='*.cpp' --include='*.h' \
     common quelmo morvalin_w nolt_new morvalin_setup symmetry metric 2>/dev/null | grep -v '^common/port.h:'; then
  echo "a port installer of its own; use common::Port (common/port.h)"; bad=1
fi
exit $bad

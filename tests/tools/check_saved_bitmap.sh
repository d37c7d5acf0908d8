#!/usr/bin/env bash
# Reads the bitmap that the drawing program's Save as Bitmap wrote in the end-to-end test with an
# independent reader (ImageMagick) and compares its size and the colours at the points the test
# saw on the screen.  Argument: the folder with saved.bmp and saved_expected.txt.
set -eu
dir="$1"
bmp="$dir/saved.bmp"
expected="$dir/saved_expected.txt"
[ -f "$bmp" ] && [ -f "$expected" ] || { echo "missing $bmp or $expected (run bitmap_e2e_test first)"; exit 1; }
# The list was written by a Windows program: its lines end in CR LF.
clean=$(mktemp)
trap 'rm -f "$clean"' EXIT
tr -d '\r' < "$expected" > "$clean"
expected="$clean"
read -r w h < "$expected"
size=$(identify -format '%w %h' "$bmp")
[ "$size" = "$w $h" ] || { echo "size $size, expected $w $h"; exit 1; }
# Every pixel as "x,y: (r,g,b...)"; the expected points are compared exactly.
convert "$bmp" -depth 8 txt:- | awk -v list="$expected" '
  BEGIN { n = 0; while ((getline line < list) > 0) { if (n++ == 0) continue; split(line, f, " ");
          want[f[1] "," f[2]] = f[3] "," f[4] "," f[5]; count++ } }
  /^[0-9]+,[0-9]+:/ { split($1, xy, ":"); key = xy[1]; if (key in want) {
          v = $0; sub(/^[^(]*\(/, "", v); sub(/\).*$/, "", v); split(v, m, ",");
          got = int(m[1]) "," int(m[2]) "," int(m[3]);
          if (got != want[key]) { print "pixel " key ": " got ", screen showed " want[key]; bad++ }
          seen++ } }
  END { if (count < 10) { print "too few points: " count; exit 1 }
        if (seen != count) { print "points read " seen " of " count; exit 1 }
        if (bad) exit 1; print "checked " count " drawn pixels of " list }'

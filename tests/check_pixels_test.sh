#!/usr/bin/env bash
# check_pixels.py itself: each good picture passes, each doctored one (cut short, a box past
# the edge) fails. Usage: check_pixels_test.sh SCRATCH_DIR
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_pixels.py
dir=$1
mkdir -p "$dir"
convert -size 64x48 gradient:#204060-#c0e0a0 "$dir/screen.png"
convert "$dir/screen.png" -crop 24x16+10+8 +repage "$dir/cut.png"
convert "$dir/screen.png" -crop 23x16+10+8 +repage "$dir/narrow.png"
convert -size 1x1 xc:black "$dir/dot.png"
convert -size 11x11 xc:black "$dir/black.png"
convert -size 4x4 pattern:gray50 -type TrueColor "$dir/checks.png"
convert "$dir/screen.png" -quality 90 "$dir/screen.jpg"
convert "$dir/screen.png" -crop 63x47+0+0 +repage -quality 90 "$dir/short.jpg"
failed=0
while read -r want args; do
  [ -z "$want" ] || [ "${want:0:1}" = "#" ] && continue
  # shellcheck disable=SC2086
  out=$(cd "$dir" && python3 "$check" $args 2>&1); got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: check_pixels.py $args gave $got, want $want: $out"; failed=1
  fi
done <<'CASES'
0 cut cut.png screen.png 10 8 24 16
1 cut cut.png screen.png 10 8 25 16
1 cut narrow.png screen.png 10 8 24 16
0 cut black.png screen.png -100 -100 11 11
1 cut dot.png screen.png -100 -100 11 11
0 cut screen.jpg screen.png 0 0 64 48 2.5
1 cut short.jpg screen.png 0 0 64 48 2.5
0 same screen.png screen.png 0 0 63 47
1 same screen.png screen.png 0 0 5000 10
1 same screen.png screen.png 0 0 63 48
1 same screen.png screen.png -1 0 10 10
1 same dot.png screen.png 0 0 0 0
1 same cut.png screen.png
0 differ checks.png 255 0 0 1 0 2 3 3 3
1 differ checks.png 1 0 0 1 1
1 differ checks.png 255 0 0 1 0 0 0 2 2
CASES
[ "$failed" -eq 0 ] && echo "check_pixels.py: every case as wanted"
exit $failed

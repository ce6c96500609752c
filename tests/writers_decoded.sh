#!/usr/bin/env bash
# The writers' files from unit_tests (JpegWriter, PngWriter) decoded by other programs:
# ImageMagick to libjpeg's pixels for each JPEG; pngcheck, zlib alone (check_pixels.py) and
# ImageMagick to the picture's own pixels for each PNG. Usage: writers_decoded.sh UNIT_TESTS DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tests=$1 dir=$2
rm -rf "$dir"
mkdir -p "$dir"
TVWRITERS=$(winepath -w "$dir" 2>/dev/null) ${WINE:-wine} "$tests" \
  --gtest_filter='JpegWriter.RestartMarkers*:PngWriter.SameBytes*' >"$dir/unit_tests.log" 2>&1 ||
  { cat "$dir/unit_tests.log"; exit 1; }
failed=0 checked=0
for jpg in "$dir"/*.jpg; do
  differ=$(compare -metric AE "$jpg" "${jpg%.jpg}_jpg.ppm" null: 2>&1) || true
  [ "$differ" = 0 ] || { echo "$(basename "$jpg"): ImageMagick differs from libjpeg in $differ pixels"; failed=1; }
  checked=$((checked + 1))
done
for png in "$dir"/*.png; do
  name=$(basename "$png" .png) size=${name%_*}
  pngcheck -q "$png" || { echo "$name.png: pngcheck refuses it"; failed=1; }
  python3 "$here/check_pixels.py" png "$png" "${size%x*}" "${size#*x}" 0 "$dir/${name}_zlib.ppm" &&
    cmp -s "$dir/${name}_zlib.ppm" "$dir/${name}_screen.ppm" ||
    { echo "$name.png: zlib alone does not decode it to the picture"; failed=1; }
  python3 "$here/check_pixels.py" same "$png" "$dir/${name}_screen.ppm" || { echo "$name.png: ImageMagick"; failed=1; }
  checked=$((checked + 1))
done
[ "$checked" -ge 28 ] || { echo "only $checked files written"; exit 1; }
echo "$checked files decoded"
exit $failed

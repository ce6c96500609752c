#!/usr/bin/env bash
# Makes the guide's picture of the overlay at 150 % (docs/overlay-150.png) under Wine 10 in
# the Debian 13 root, on a 1920x1080 display; needs root. Usage: tools/scale-picture.sh [BUILD_DIR]
# The picture lands in BUILD_DIR/demo/overlay-150.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
. "$root/tools/wine10.sh"
if [ "${TARVEX_IN_WINE10_ROOT:-}" = 1 ]; then
  wine10_scale_session "$build"
  wine10_set_scale 150
  export TVOUT=$build/demo TVROOT=$root
  mkdir -p "$TVOUT"
  wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" "$root/tools/scale-picture.tvs"
  # The band, its label and the loupe, at the display's own pixels, scaled down for the page.
  convert "$TVOUT/during-drag-150.png" -crop 920x800+240+170 +repage -resize 66% "$TVOUT/overlay-150.png"
  echo "$TVOUT/overlay-150.png"
  exit
fi
"$root/tools/build.sh" "$build" >/dev/null
wine10_enter "$root/tools/scale-picture.sh" "$build"

#!/usr/bin/env bash
# Builds tarvex.dll and runs the demonstration on a private virtual display: a scripted drag
# on the overlay, the selection printed, written as JPEG and PNG and copied to the clipboard
# (read back with xclip), a window picked with one click and written as PNG; then builds the
# release zip.
# Usage: tools/demo.sh [BUILD_DIR]   (default: build); the pictures land in BUILD_DIR/demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
"$root/tools/build.sh" "$build" >/dev/null
. "$root/tools/session.sh"
. "$root/tools/i386.sh"
trap 'session_stop; i386_stop' EXIT
i386_start
session_start "$build" 1024x768x24
export TVOUT=$build/demo TVROOT=$root
mkdir -p "$TVOUT"
rm -f "$TVOUT"/selection.jpg "$TVOUT"/selection.png "$TVOUT"/clipboard.png "$TVOUT"/picked-window.png \
  "$TVOUT"/frozen-on.png "$TVOUT"/frozen-off.png "$TVOUT"/covered-screen.png "$TVOUT"/covered-window.png \
  "$TVOUT"/loupe-shown.png
wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" "$root/tools/demo.tvs" >"$TVOUT/demo.log" 2>&1 || status=$?
cat "$TVOUT/demo.log"
if [ "${status:-0}" -ne 0 ] || [ ! -s "$TVOUT/selection.jpg" ] || [ ! -s "$TVOUT/selection.png" ] ||
   [ ! -s "$TVOUT/clipboard.png" ] || [ ! -s "$TVOUT/picked-window.png" ] || [ ! -s "$TVOUT/frozen-on.png" ] ||
   [ ! -s "$TVOUT/frozen-off.png" ] || [ ! -s "$TVOUT/covered-screen.png" ] || [ ! -s "$TVOUT/covered-window.png" ] ||
   [ ! -s "$TVOUT/loupe-shown.png" ]; then
  echo "demo failed" >&2
  exit 1
fi
# The guide's picture: band, label and loupe, cropped and scaled down (docs/overlay-drag.png).
convert "$TVOUT/during-drag.png" -crop 580x490+180+130 +repage -resize 75% "$TVOUT/overlay-drag.png"
# The hovered window (docs/pick-hover.png).
convert "$TVOUT/hover.png" -crop 420x300+500+350 +repage "$TVOUT/pick-hover.png"
# The guide's pairs: each two captures side by side, 10 pixels apart.
convert "$TVOUT/frozen-on.png" -size 10x1 xc:white "$TVOUT/frozen-off.png" +append +repage "$TVOUT/frozen-menu.png"
convert "$TVOUT/covered-screen.png" -size 10x1 xc:white "$TVOUT/covered-window.png" +append +repage "$TVOUT/window-capture.png"
# A 16:9 drag, the pointer below the band's corner (docs/shape-drag.png).
convert "$TVOUT/shape-during.png" -crop 420x260+150+110 +repage "$TVOUT/shape-drag.png"
# The loupe over the orange square's corner with the pointer's pixel, twice as large, each
# pixel a 2x2 block (docs/loupe-color.png).
convert "$TVOUT/loupe-shown.png" -crop 160x190+690+190 +repage -filter point -resize 200% "$TVOUT/loupe-color.png"
zip=$("$root/tools/package.sh" "$build")
echo
echo "screenshot during the drag: $TVOUT/during-drag.png (cropped for the guide: $TVOUT/overlay-drag.png)"
echo "a window picked by a click:  $TVOUT/picked-window.png ($(identify -format '%wx%h' "$TVOUT/picked-window.png")); hovered: $TVOUT/pick-hover.png"
echo "FROZEN ON and OFF after a drop-down list closed: $TVOUT/frozen-on.png, $TVOUT/frozen-off.png (side by side: $TVOUT/frozen-menu.png)"
echo "a covered window, from the screen and as WINDOW: $TVOUT/covered-screen.png, $TVOUT/covered-window.png (side by side: $TVOUT/window-capture.png)"
for f in selection.jpg selection.png; do
  echo "capture of the selection:   $TVOUT/$f ($(identify -format '%wx%h %m' "$TVOUT/$f"))"
done
differing=$(compare -metric AE "$TVOUT/clipboard.png" "$TVOUT/selection.png" null: 2>&1 || true)
echo "the selection on the clipboard, pasted by xclip: $TVOUT/clipboard.png ($(identify -format '%wx%h %m' "$TVOUT/clipboard.png"), $differing pixels differ from selection.png)"
echo "the loupe with its pixel's colour: $TVOUT/loupe-color.png"
echo "release zip:                $zip"

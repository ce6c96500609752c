#!/usr/bin/env bash
# Makes the guide's picture of the overlay at 150 % (docs/overlay-150.png) under Wine 10 in
# the Debian 13 root, on a 1920x1080 display; needs root. Usage: tools/scale-picture.sh [BUILD_DIR]
# The picture lands in BUILD_DIR/demo/overlay-150.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
if [ "${TARVEX_IN_WINE10_ROOT:-}" = 1 ]; then
  . "$root/tools/session.sh"
  trap session_stop EXIT
  session_start "$build" 1920x1080x24 "$build/wineprefix-scale"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  wineserver -w
  export TVOUT=$build/demo TVROOT=$root
  mkdir -p "$TVOUT"
  wine "$build/tvhost.exe" "$build/tarvex.dll" "$root/tools/scale-picture.tvs"
  # The band, its label and the loupe, at the display's own pixels, scaled down for the page.
  convert "$TVOUT/during-drag-150.png" -crop 920x800+240+170 +repage -resize 66% "$TVOUT/overlay-150.png"
  echo "$TVOUT/overlay-150.png"
  exit
fi
"$root/tools/build.sh" "$build" >/dev/null
wine10_root=$("$root/tools/wine10-root.sh")
binds=("$root")
case "$build/" in "$root"/*) ;; *) binds+=("$build") ;; esac
TARVEX_IN_WINE10_ROOT=1 exec "$root/tools/wine10-chroot.sh" "$wine10_root" "${binds[@]}" -- \
  /bin/bash "$root/tools/scale-picture.sh" "$build"

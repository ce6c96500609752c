#!/usr/bin/env bash
# Speed figures on a 1920x1080x24 virtual display: the overlay's move handler against one
# full-screen blit, and full-screen SCREENCAPTURE against scrot and ImageMagick's import.
# Usage: tools/bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
"$root/tools/build.sh" "$build" >/dev/null
cmake --build "$build" --target bench_overlay >/dev/null
. "$root/tools/session.sh"
trap session_stop EXIT
session_start "$build" 1920x1080x24
export TVOUT=$build/bench
mkdir -p "$TVOUT"

echo "== overlay move handler"
wine "$build/bench_overlay.exe" >"$TVOUT/overlay.log" 2>&1
cat "$TVOUT/overlay.log"

echo "== full-screen capture"
# A plasma picture on the root so that every tool compresses the same content.
convert -seed 3 -size 1920x1080 plasma:fractal "$TVOUT/root.png"
wine "$build/tvhost.exe" "$build/tarvex.dll" "$root/tools/bench_capture.tvs" >"$TVOUT/capture.log" 2>&1
grep '^repeat' "$TVOUT/capture.log"
median_ms() {  # median wall time of 20 runs of a command, in ms
  local times=()
  for _ in $(seq 20); do
    local t0=$(date +%s%N); "$@" >/dev/null 2>&1; local t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 10p | awk '{printf "%.2f", $1 / 1000}'
}
# The same picture shown by the backdrop window, so scrot and import see the same screen.
(echo "backdrop Z:$TVOUT/bench_screen.bmp"; echo "pump 3000000") |
  wine "$build/tvhost.exe" "$build/tarvex.dll" >/dev/null 2>&1 &
host=$!
sleep 3
scrot_ms=$(median_ms scrot -o -q 90 "$TVOUT/scrot.jpg")
import_ms=$(median_ms import -window root -quality 90 "$TVOUT/import.jpg")
kill $host 2>/dev/null || true
jpeg_ms=$(sed -n 's/^repeat 20 cmd SCREENCAPTURE .*JPEG:90 -> 20 runs, median \([0-9.]*\) ms.*/\1/p' "$TVOUT/capture.log")
bmp_ms=$(sed -n 's/^repeat 20 cmd SCREENCAPTURE .*BMP -> 20 runs, median \([0-9.]*\) ms.*/\1/p' "$TVOUT/capture.log")
echo "SCREENCAPTURE JPEG:90 $jpeg_ms ms, BMP $bmp_ms ms per call (median of 20, one process)"
echo "scrot -q 90 $scrot_ms ms, import -quality 90 $import_ms ms per run (median of 20, whole process)"
awk -v j="$jpeg_ms" -v s="$scrot_ms" -v i="$import_ms" \
  'BEGIN { printf "JPEG/scrot = %.2f (target <= 1.0), JPEG/import = %.2f (target <= 0.5)\n", j / s, j / i }'

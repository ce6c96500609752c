#!/usr/bin/env bash
# Speed and memory figures on a 1920x1080x24 virtual display, as ratios measured side by
# side in one run: the overlay's move handler against one full-screen blit, captures against
# the bare platform operations and against scrot, and the PNG writer's settings (at 1920x1080
# and 3840x2160, on one thread and on all); then bench/bench-sizes.sh, whole-screen captures
# at 1024x768 to 7680x4320.
# Prints the tables and the targets; asserts nothing. Usage: bench/bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
"$root/tools/build.sh" "$build" >/dev/null
cmake --build "$build" --target bench_overlay bench_capture bench_png >/dev/null
. "$root/tools/session.sh"
. "$root/bench/median.sh"
. "$root/tools/i386.sh"
trap 'session_stop; i386_stop' EXIT
i386_start
# Under the emulator only this program's side is emulated: a ratio against a native program
# (scrot, import) measures the emulator, so it is printed but marked.
native_note=
[ "$I386_MODE" = emulated ] && native_note=" (emulated: not comparable)"
session_start "$build" 1920x1080x24
export TVOUT=$build/bench
mkdir -p "$TVOUT"
windows_out=$(winepath -w "$TVOUT" 2>/dev/null)

show_backdrop() {  # show_backdrop FILE.bmp: a host showing the picture, until stop_backdrop
  (echo "backdrop Z:$1"; echo "pump 3000000") | wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" >/dev/null 2>&1 &
  backdrop_host=$!
  # The figures need the picture on the screen: a screenshot equal to it, within 60 s.
  local limit=$((SECONDS + 60))
  until sh "$root/tests/shows.sh" same "$TVOUT/backdrop_shown.png" "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$limit" ] || { echo "the backdrop $1 never showed" >&2; return 1; }
    sleep 0.2
  done
}
stop_backdrop() { kill "$backdrop_host" 2>/dev/null || true; wait "$backdrop_host" 2>/dev/null || true; }

# A photo-like picture on the screen, so that every tool compresses the same content.
convert -seed 3 -size 1920x1080 plasma:fractal BMP3:"$TVOUT/photo.bmp"
python3 "$root/tools/ui_picture.py" "$TVOUT/screen.bmp" 1920 1080

echo "== overlay move handler"
show_backdrop "$TVOUT/photo.bmp"
wine "$build/bench_overlay.exe" 2>&1 | tr -d '\r' >"$TVOUT/overlay.log"
grep -v '^ratio ' "$TVOUT/overlay.log"

echo "== captures in one process"
wine "$build/bench_capture.exe" "$windows_out" 2>&1 | tr -d '\r' >"$TVOUT/capture.log"
grep -v '^ratio \|^jpeg90_ms ' "$TVOUT/capture.log"
scrot_ms=$(median_ms 15 scrot -o -q 90 "$TVOUT/scrot.jpg")
import_ms=$(median_ms 15 import -window root -quality 90 "$TVOUT/import.jpg")
stop_backdrop
jpeg_ms=$(sed -n 's/^jpeg90_ms //p' "$TVOUT/capture.log")
echo "scrot -o -q 90: $scrot_ms ms, import -quality 90: $import_ms ms per run (whole process, median of 15)$native_note"

echo "== PNG writer settings (pixels alone, median of 5)"
convert -seed 3 -size 3840x2160 plasma:fractal BMP3:"$TVOUT/photo_3840x2160.bmp"
python3 "$root/tools/ui_picture.py" "$TVOUT/screen_3840x2160.bmp" 3840 2160
(cd "$TVOUT" && wine "$build/bench_png.exe" photo.bmp screen.bmp photo_3840x2160.bmp screen_3840x2160.bmp) 2>&1 |
  tee "$TVOUT/png_settings.md"

echo "== whole-screen PNG capture against scrot (median of 15)$native_note"
echo "| picture | SCREENCAPTURE PNG ms | scrot ms | time ratio | our KB | scrot KB | size ratio |"
echo "|---|---|---|---|---|---|---|"
for picture in photo screen; do
  # The clipboard's copy in the same process, for the table after this one.
  printf 'backdrop Z:%s\nuntil run sh %s same %s %s => 0\nrepeat 15 cmd SCREENCAPTURE %s PNG\nrepeat 15 cmd CLIPBOARD\nbackdrop none\n' \
    "$TVOUT/$picture.bmp" "$root/tests/shows.sh" "$TVOUT/backdrop_shown.png" "$TVOUT/$picture.bmp" "$TVOUT/ours_$picture.png" |
    wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" >"$TVOUT/png_$picture.log" 2>&1
  ours_ms=$(sed -n 's/^repeat 15 cmd SCREENCAPTURE.* median \([0-9.]*\) ms.*/\1/p' "$TVOUT/png_$picture.log")
  show_backdrop "$TVOUT/$picture.bmp"
  scrot_png_ms=$(median_ms 15 scrot -o "$TVOUT/scrot_$picture.png")
  stop_backdrop
  awk -v p="$picture" -v o="$ours_ms" -v s="$scrot_png_ms" -v ob="$(stat -c %s "$TVOUT/ours_$picture.png")" \
    -v sb="$(stat -c %s "$TVOUT/scrot_$picture.png")" \
    'BEGIN { printf "| %s | %.1f | %.1f | %.2f | %d | %d | %.2f |\n", p, o, s, o / s, ob / 1024, sb / 1024, ob / sb }'
done

echo "== whole-screen CLIPBOARD (CF_DIB and PNG) against a whole-screen PNG file, one process (median of 15)"
echo "| picture | SCREENCAPTURE PNG ms | CLIPBOARD ms | ratio |"
echo "|---|---|---|---|"
for picture in photo screen; do
  file_ms=$(sed -n 's/^repeat 15 cmd SCREENCAPTURE.* median \([0-9.]*\) ms.*/\1/p' "$TVOUT/png_$picture.log")
  clip_ms=$(sed -n 's/^repeat 15 cmd CLIPBOARD.* median \([0-9.]*\) ms.*/\1/p' "$TVOUT/png_$picture.log")
  awk -v p="$picture" -v f="$file_ms" -v c="$clip_ms" 'BEGIN { printf "| %s | %.1f | %.1f | %.2f |\n", p, f, c, c / f }'
done

echo "== SET SNAP's window walk: INIT and UNINIT on a desktop of 200 windows with a button each (median of 15),"
echo "   and on an empty one (UNINIT paints the windows it uncovers again)"
wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" "$root/bench/bench_snap.tvs" 2>&1 | tr -d '\r' | grep -E '^(cmd SET SNAP|repeat|# Nothing)'

echo "== whole-screen captures at the sizes screens have"
"$root/bench/bench-sizes.sh" "$build"

echo "== captures at 100 % and 150 % under Wine 10 (root only)"
"$root/bench/bench-scale.sh" "$build" || echo "(skipped: the Debian 13 root needs root)"

echo "== targets (ratios from this run)"
echo "| figure | ratio | target | met |"
echo "|---|---|---|---|"
{
  awk -v j="$jpeg_ms" -v s="$scrot_ms" 'BEGIN { printf "ratio whole_jpeg90_vs_scrot_q90 %.3f 0.8 native\n", j / s }'
  grep -h '^ratio ' "$TVOUT/capture.log" "$TVOUT/overlay.log"
} | awk -v note="$native_note" '{ met = $3 <= $4 ? "yes" : "no"; if ($5 == "native" && note != "") met = "-" note
  printf "| %s | %.3f | <= %s | %s |\n", $2, $3, $4, met }'

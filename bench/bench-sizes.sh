#!/usr/bin/env bash
# Whole-screen captures at the sizes screens have, each on a virtual display of its own with
# the same photo-like picture (an ImageMagick plasma) on it, side by side in one run: JPEG:90
# and PNG against the whole scrot process and against the bare grab, a capture split into
# its grab and its encoding, the encoders on one thread against all the capture uses, the
# ways of grabbing the screen in one request, INIT after its wait against a bare grab and
# window, the peak of memory against the bare grab's. Prints the tables; asserts nothing.
# Usage: bench/bench-sizes.sh [BUILD_DIR [SIZE...]]   (sizes default: 1024x768 1920x1080
# 3840x2160, and 7680x4320 where the machine has 4 GB free; run under taskset to use fewer cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true
sizes=("$@")
if [ ${#sizes[@]} -eq 0 ]; then
  sizes=(1024x768 1920x1080 3840x2160)
  [ "$(awk '/MemAvailable/ { print int($2 / 1048576) }' /proc/meminfo)" -ge 4 ] && sizes+=(7680x4320)
fi
"$root/tools/build.sh" "$build" >/dev/null
cmake --build "$build" --target bench_capture >/dev/null
. "$root/tools/session.sh"
. "$root/bench/median.sh"
. "$root/tools/i386.sh"
trap 'stop_backdrop; session_stop; i386_stop' EXIT
i386_start
native_note=
[ "$I386_MODE" = emulated ] && native_note=" (emulated: not comparable)"
out=$build/bench/sizes
mkdir -p "$out"
backdrop_host=

stop_backdrop() {
  [ -n "$backdrop_host" ] || return 0
  kill "$backdrop_host" 2>/dev/null || true
  wait "$backdrop_host" 2>/dev/null || true
  backdrop_host=
}
show_backdrop() {  # show_backdrop FILE.bmp: a host showing the picture until stop_backdrop
  (echo "backdrop Z:$1"; echo "pump 30000000") | wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" >/dev/null 2>&1 &
  backdrop_host=$!
  local limit=$((SECONDS + 120))
  until import -window root "$out/shown.png" 2>/dev/null &&
        [ "$(compare -metric AE "$out/shown.png" "$1" null: 2>&1)" = 0 ]; do
    [ "$SECONDS" -lt "$limit" ] || { echo "the backdrop $1 never showed" >&2; return 1; }
    sleep 0.5
  done
}
figure() { sed -n "s/^figure $1 //p" "$out/$size.log"; }
# target NAME A B OP GOAL NOTE: a row of the targets table, A / B against GOAL, to three places
# so that a ratio just past the goal does not print as the goal; a missing figure is never met.
target() {
  targets+=("$(awk -v n="$1" -v a="$2" -v b="$3" -v o="$4" -v g="$5" -v note="$native_note${6:-}" 'BEGIN {
    if (a == "" || b == "" || b == 0) { printf "| %s | - | %s %s | no: a figure is missing |", n, o, g; exit }
    r = a / b
    met = o == "<=" ? r <= g : r >= g
    printf "| %s | %.3f | %s %s | %s |", n, r, o, g, note != "" ? "-" note : (met ? "yes" : "no") }')")
}
targets=()

echo "processors: $(nproc) here, $(taskset -pc $$ | sed 's/.*: //') allowed"
for size in "${sizes[@]}"; do
  # A prefix of its own: bench/bench.sh calls this with its own display still up.
  session_start "$build" "${size}x24" "$build/wineprefix-sizes"
  convert -seed 3 -size "$size" plasma:fractal BMP3:"$out/photo_$size.bmp"
  show_backdrop "$out/photo_$size.bmp"
  wine "$build/bench_capture.exe" "$(winepath -w "$out")" sizes 2>&1 | tr -d '\r' >"$out/$size.log"
  scrot_jpeg=$(median_ms 5 scrot -o -q 90 "$out/scrot.jpg")
  scrot_png=$(median_ms 5 scrot -o "$out/scrot.png")
  stop_backdrop
  session_stop
  echo
  echo "== $size: $(figure processors) processors seen by the library, $(figure threads) threads used (medians of 9; scrot: whole process, median of 5)$native_note"
  echo "| figure | ms | against |"
  echo "|---|---|---|"
  awk -v j="$(figure jpeg90_ms)" -v p="$(figure png_ms)" -v sj="$scrot_jpeg" -v sp="$scrot_png" \
    -v g="$(figure bare_grab32_ms)" -v lg="$(figure library_grab_ms)" \
    -v ej1="$(figure encode_jpeg90_1_threads_ms)" -v ej2="$(figure encode_jpeg90_2_threads_ms)" \
    -v ej4="$(figure encode_jpeg90_4_threads_ms)" -v ej8="$(figure encode_jpeg90_8_threads_ms)" \
    -v ejn="$(figure encode_jpeg90_capture_ms)" -v jt="$(figure jpeg_capture_threads)" \
    -v ep1="$(figure encode_png_1_threads_ms)" -v ep2="$(figure encode_png_2_threads_ms)" \
    -v ep4="$(figure encode_png_4_threads_ms)" -v ep8="$(figure encode_png_8_threads_ms)" \
    -v epn="$(figure encode_png_capture_ms)" -v pt="$(figure threads)" \
    -v jn="$(figure jpeg90_nul_ms)" -v pool="$(figure pool_of_8_empty_bands_ms)" \
    -v init="$(figure init_after_wait_ms)" -v bi="$(figure bare_grab_and_window_ms)" \
    -v jb="$(figure jpeg90_bytes)" -v pb="$(figure png_bytes)" \
    -v sjb="$(stat -c %s "$out/scrot.jpg")" -v spb="$(stat -c %s "$out/scrot.png")" 'BEGIN {
      printf "| SCREENCAPTURE whole screen JPEG:90 | %.1f | %.2fx scrot -q 90 (%.1f ms), %.2fx the bare grab |\n", j, j / sj, sj, j / g
      printf "| SCREENCAPTURE whole screen PNG | %.1f | %.2fx scrot PNG (%.1f ms), %.2fx the bare grab; %.2fx its size (%d KB, scrot %d KB) |\n", p, p / sp, sp, p / g, pb / spb, pb / 1024, spb / 1024
      printf "| JPEG:90 file size | - | %.3fx scrot -q 90 (%d KB, scrot %d KB) |\n", jb / sjb, jb / 1024, sjb / 1024
      printf "| the capture'"'"'s grab (32-bit DIB section) | %.1f | %.2fx the bare 32-bit grab (%.1f ms) |\n", lg, lg / g, g
      printf "| JPEG:90 encoding, 1 thread | %.1f | - |\n", ej1
      printf "| JPEG:90 encoding, 2 / 4 / 8 threads | %.1f / %.1f / %.1f | %.2fx / %.2fx / %.2fx the serial speed |\n", ej2, ej4, ej8, ej1 / ej2, ej1 / ej4, ej1 / ej8
      printf "| JPEG:90 encoding as a capture runs it (%d threads) | %.1f | %.2fx the serial speed |\n", jt, ejn, ej1 / ejn
      printf "| PNG encoding, 1 thread | %.1f | - |\n", ep1
      printf "| PNG encoding, 2 / 4 / 8 threads | %.1f / %.1f / %.1f | %.2fx / %.2fx / %.2fx the serial speed |\n", ep2, ep4, ep8, ep1 / ep2, ep1 / ep4, ep1 / ep8
      printf "| PNG encoding as a capture runs it (%d threads) | %.1f | %.2fx the serial speed |\n", pt, epn, ep1 / epn
      printf "| SCREENCAPTURE NUL JPEG:90 (no file) | %.1f | - |\n", jn
      printf "| making and joining 7 threads (8 empty bands) | %.2f | - |\n", pool
      printf "| INIT after its 250 ms wait | %.1f | %.2fx a bare 32-bit grab and window (%.1f ms) |\n", init, init / bi, bi
    }'
  awk -v g="$(figure bare_grab32_peak_mb)" -v j="$(figure jpeg90_peak_mb)" -v p="$(figure png_peak_mb)" \
    -v jb="$(figure jpeg90_bytes)" -v pb="$(figure png_bytes)" 'BEGIN {
      printf "| peak memory, JPEG:90 capture | %.1f MB | %.2fx the bare grab'"'"'s %.1f MB; grab + file: %.1f MB |\n", j, j / g, g, g + jb / 1048576
      printf "| peak memory, PNG capture | %.1f MB | %.2fx the bare grab'"'"'s; grab + file: %.1f MB |\n", p, p / g, g + pb / 1048576
    }'
  j=$(figure jpeg90_ms) p=$(figure png_ms) pb=$(figure png_bytes) spb=$(stat -c %s "$out/scrot.png")
  # The scrot goals are for 4 cores or more; on two the goal is the encoders' own speed on
  # both, where the picture is big enough to split (not 1024x768).
  scrot_note=
  [ "$(figure processors)" -ge 4 ] || scrot_note=" (goal for 4+ cores)"
  case $size in
    1024x768) target "1024x768 JPEG:90 against scrot -q 90" "$j" "$scrot_jpeg" "<=" 0.6 "$scrot_note" ;;
    3840x2160)
      target "3840x2160 JPEG:90 against scrot -q 90" "$j" "$scrot_jpeg" "<=" 0.8 "$scrot_note"
      target "3840x2160 PNG against scrot PNG" "$p" "$scrot_png" "<=" 0.4 "$scrot_note"
      target "3840x2160 PNG size against scrot PNG" "$pb" "$spb" "<=" 1.05 "$scrot_note" ;;
  esac
  if [ "$(figure processors)" = 2 ] && [ "$size" != 1024x768 ]; then
    target "$size JPEG:90 encoding on 2 threads against 1 (speed)" \
      "$(figure encode_jpeg90_1_threads_ms)" "$(figure encode_jpeg90_2_threads_ms)" ">=" 1.6
    target "$size PNG encoding on 2 threads against 1 (speed)" \
      "$(figure encode_png_1_threads_ms)" "$(figure encode_png_2_threads_ms)" ">=" 1.6
  fi
  echo "| grab way, one request | ms |"
  echo "|---|---|"
  grep '^figure grab_' "$out/$size.log" | awk '{ printf "| %s | %s |\n", substr($2, 6), $3 }'
done
echo
echo "== targets ($(figure processors) processors)"
echo "| figure | ratio | target | met |"
echo "|---|---|---|---|"
[ ${#targets[@]} -eq 0 ] || printf "%s\n" "${targets[@]}"

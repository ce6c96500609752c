#!/usr/bin/env bash
# Capture costs at 100 % and 150 % on a 1920x1080 display under Wine 10 (the Debian 13 root;
# needs root), side by side: at 150 % a capture holds, and costs, the display's own pixels.
# Prints the two tables of bench_capture.exe; asserts nothing. Usage: bench/bench-scale.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
. "$root/tools/wine10.sh"
if [ "${TARVEX_IN_WINE10_ROOT:-}" = 1 ]; then
  wine10_scale_session "$build"
  out=$build/bench
  mkdir -p "$out"
  python3 "$root/tools/ui_picture.py" "$out/screen.bmp" 1920 1080
  for percent in 100 150; do
    wine10_set_scale "$percent"
    (echo "backdrop Z:$out/screen.bmp"; echo "pump 3000000") | wine "$build/tests/tvhost_test.exe" "$build/tarvex.dll" >/dev/null 2>&1 &
    backdrop=$!
    # The figures need the picture on the screen, within 60 s. The DPI-unaware host shows a
    # logical screen's worth of it from the top-left, scaled up and smoothed by Wine: above
    # 100 % a near match.
    if [ "$percent" = 100 ]; then
      shows=(same "$out/backdrop_shown.png" "$out/screen.bmp")
    else
      convert "$out/screen.bmp" -crop $((1920 * 100 / percent))x$((1080 * 100 / percent))+0+0 +repage \
        -filter triangle -resize '1920x1080!' "$out/screen_$percent.png"
      shows=(cut "$out/backdrop_shown.png" "$out/screen_$percent.png" 0 0 1920 1080 4)
    fi
    limit=$((SECONDS + 60))
    until sh "$root/tests/shows.sh" "${shows[@]}" >/dev/null 2>&1; do
      [ "$SECONDS" -lt "$limit" ] || { echo "the backdrop never showed at $percent %" >&2; exit 1; }
      sleep 0.2
    done
    echo "== $percent % ($(wine --version)); the bare grabs read the host's own units"
    wine "$build/bench_capture.exe" "$(winepath -w "$out")" 2>&1 | tr -d '\r' | grep '^|'
    kill "$backdrop" 2>/dev/null || true
    wait "$backdrop" 2>/dev/null || true
    wineserver -w
  done
  exit
fi
"$root/tools/build.sh" "$build" >/dev/null
cmake --build "$build" --target bench_capture >/dev/null
wine10_enter "$root/bench/bench-scale.sh" "$build"

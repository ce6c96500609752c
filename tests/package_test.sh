#!/usr/bin/env bash
# The release zip as a script author gets it: unpacked into an empty folder, the example
# host script selects (a drag by xdotool), captures and writes its file there with the
# packaged DLL and copies the same picture to the clipboard, and after a cancel says so and
# writes nothing; the DLL carries no debug sections, keeps the tested exports and imports and
# points to its debug file; every notice is there and SHA256SUMS holds.
# Usage: package_test.sh BUILD_DIR OBJDUMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 objdump=$2
zip=$("$here/../tools/package.sh" "$build")
unpacked=$(mktemp -d "$build/unpacked.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
python3 -m zipfile -e "$zip" "$unpacked"
cd "$unpacked"/tarvex-*-win32
for f in tarvex.dll tvhost.exe README.md LICENSE THIRD-PARTY-NOTICES SHA256SUMS \
         examples/select-and-save.tvs examples/select-and-save.vds pictures/overlay-drag.png; do
  [ -s "$f" ] || { echo "missing from the zip: $f"; exit 1; }
done
sha256sum --quiet -c SHA256SUMS
if "$objdump" -h tarvex.dll | grep -q '\.debug_'; then echo "tarvex.dll has debug sections"; exit 1; fi
"$objdump" -h tarvex.dll | grep -q '\.gnu_debuglink' || { echo "tarvex.dll has no .gnu_debuglink"; exit 1; }
[ -s "$build/tarvex.dll.debug" ] || { echo "no $build/tarvex.dll.debug"; exit 1; }
"$here/check_dll.sh" tarvex.dll "$objdump"
for text in "This software is based in part on the work of the Independent JPEG Group." \
            "The Modified (3-clause) BSD License" "LEGAL ISSUES" "MIYASAKA Masaru" \
            "PNG Reference Library License" "Jean-loup Gailly and Mark Adler"; do
  grep -qF "$text" THIRD-PARTY-NOTICES || { echo "THIRD-PARTY-NOTICES lacks: $text"; exit 1; }
done
grep -q "MIT License" LICENSE
grep -q "pictures/overlay-drag.png" README.md
# A picture on the screen, so that a capture of the wrong area cannot pass.
python3 "$here/../tools/ui_picture.py" "$unpacked/screen.bmp" 1024 768
display -window root "$unpacked/screen.bmp" || true
for _ in $(seq 100); do
  sh "$here/shows.sh" same "$unpacked/shown.png" "$unpacked/screen.bmp" >/dev/null 2>&1 && break
  sleep 0.1
done
sh "$here/shows.sh" same "$unpacked/shown.png" "$unpacked/screen.bmp"
# A Wine program of its own keeps the wineserver, and with it the clipboard, after the example ends.
mkfifo "$unpacked/keeper.in"
${WINE:-wine} tvhost.exe --no-init tarvex.dll <"$unpacked/keeper.in" >/dev/null 2>&1 &
keeper=$!
exec 3>"$unpacked/keeper.in"
trap 'exec 3>&-; wait "$keeper" 2>/dev/null || true; rm -rf "$unpacked"' EXIT
# The example as the guide tells a script author to run it, with GESTURE (xdotool's arguments) once its INIT has put
# the overlay up; its output in LOG.
run_example() {
  local log=$1
  shift
  # 3>&-: a wineserver it starts must not hold the keeper's input open.
  ${WINE:-wine} tvhost.exe tarvex.dll 'examples\select-and-save.tvs' >"$log" 2>&1 3>&- &
  local example=$!
  for _ in $(seq 1200); do
    grep -q '^cmd INIT -> 0' "$log" && break
    kill -0 "$example" 2>/dev/null || break
    sleep 0.1
  done
  if grep -q '^cmd INIT -> 0' "$log"; then
    xdotool "$@"
  else
    echo "the example's INIT never returned 0 (waited 120 s)"
  fi
  local status=0
  wait "$example" || status=$?
  cat "$log"
  [ "$status" -eq 0 ] || { echo "the example script failed ($status)"; exit 1; }
}
# The user's drag: the file and the clipboard hold exactly the dragged area.
run_example run.log mousemove 100 100 mousedown 1 mousemove 200 150 sleep 0.1 mousemove 300 200 sleep 0.2 mouseup 1
python3 "$here/check_pixels.py" png selection.png 201 101 - selection.ppm
python3 "$here/check_pixels.py" cut selection.png "$unpacked/screen.bmp" 100 100 201 101
xclip -selection clipboard -t image/png -o >clipboard.png
xclip -selection clipboard -t image/bmp -o >clipboard.bmp
python3 "$here/check_pixels.py" same clipboard.png selection.png
python3 "$here/check_pixels.py" same clipboard.bmp selection.png
# Esc in mid-drag: the example says so and writes nothing, though RECT holds the abandoned drag.
rm selection.png
run_example cancel.log mousemove 400 300 mousedown 1 mousemove 500 400 sleep 0.2 key Escape sleep 0.2 mouseup 1
tail -n 1 cancel.log | tr -d '\r' | grep -qx 'Cancelled, or nothing selected: nothing is written.' ||
  { echo "the example did not say it was cancelled"; exit 1; }
[ ! -e selection.png ] || { echo "the example wrote selection.png after a cancel"; exit 1; }
echo "package ok: $zip"

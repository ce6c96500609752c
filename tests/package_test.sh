#!/usr/bin/env bash
# The release zip as a script author gets it: unpacked into an empty folder, the example
# host script selects (a drag by xdotool), captures and writes its file there with the
# packaged DLL; the DLL carries no debug sections, keeps the tested exports and imports and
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
# The user's drag, once the example's INIT has put the overlay up and it waits for it.
${WINE:-wine} tvhost.exe tarvex.dll examples/select-and-save.tvs >run.log 2>&1 &
example=$!
for _ in $(seq 1200); do
  grep -q '^cmd INIT -> 0' run.log && break
  kill -0 "$example" 2>/dev/null || break
  sleep 0.1
done
if grep -q '^cmd INIT -> 0' run.log; then
  xdotool mousemove 100 100 mousedown 1 mousemove 200 150 sleep 0.1 mousemove 300 200 sleep 0.2 mouseup 1
else
  echo "the example's INIT never returned 0 (waited 120 s)"
fi
status=0
wait "$example" || status=$?
cat run.log
[ "$status" -eq 0 ] || { echo "the example script failed ($status)"; exit 1; }
python3 "$here/check_pixels.py" png selection.png 201 101 - selection.ppm
echo "package ok: $zip"

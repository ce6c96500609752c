#!/usr/bin/env bash
# Runs tests/scale.tvs on a 1920x1080 display at 100, 125, 150 and 200 %, under a Wine that
# scales programs that are not DPI-aware as Windows does (10 and later), in a Wine prefix of
# its own (TVSCALES="150" runs one); skipped (77) under an older one. The host program is DPI-unaware, as the
# interpreter is. Usage: scale.sh TVHOST DLL SCRIPT BUILD_DIR
set -uo pipefail
tvhost=$1 dll=$2 script=$3 build=$4
here=$(cd "$(dirname "$0")" && pwd)
major=$(wine --version | sed -n 's/^wine-\([0-9]*\).*/\1/p')
[ "${major:-0}" -ge 10 ] || { echo "$(wine --version) does not scale: skipped"; exit 77; }
. "$here/../tools/wine10.sh"
# One run of its own for each list of scales (one, as the tests run it): its prefix and folder.
name=scale-$(echo ${TVSCALES:-all} | tr ' ' -)
wine10_scale_session "$build" "$build/wineprefix-$name"
export TVTMP=$build/tests/scratch/$name TVTESTS=$here
mkdir -p "$TVTMP"
convert -size 1920x1080 gradient:#204060-#c0e0a0 \( -size 1920x1080 gradient:#ff000000-#00ff0080 -rotate 90 \) \
  -composite BMP3:"$TVTMP/scale_screen.bmp"
convert -size 1920x1080 xc:white "$TVTMP/scale_white.png"
convert -size 1920x1080 xc:#402010 BMP3:"$TVTMP/scale_changed.bmp"
convert -size 1920x1080 pattern:gray50 -type TrueColor BMP3:"$TVTMP/scale_checks.bmp"

# What the script should see at a scale s (physical = logical x s): floor of physical / s
# for a point, floor(l s) .. ceil((r + 1) s) - 1 for a rectangle's pixels.
expect() {
  python3 - "$1" <<'PY'
import math, sys
p = int(sys.argv[1]); s = p / 100
lw, lh = round(1920 / s), round(1080 / s)
pt = lambda v: math.floor(v / s)
first = lambda l: math.floor(l * s)
last = lambda r: math.ceil((r + 1) * s) - 1
ptr = lambda l: math.ceil(l * s)
sx, sy, ex, ey = pt(300), pt(300), pt(600), pt(450)
e = {
  "TVSCALE": p, "TVDPI": p * 96 // 100, "TVLW": lw, "TVLH": lh, "TVLR": lw - 1, "TVLB": lh - 1,
  "TVCOVER": "%d %d" % (first(100), first(50)),
  "TVCOVERW": last(299) - first(100) + 1, "TVCOVERH": last(149) - first(50) + 1,
  "TVRECTL": "%d|%d|%d|%d" % (sx, sy, ex, ey), "TVENDL": "%d,%d" % (ex, ey),
  # The band: the pixels of columns left .. right - 1 and rows top .. bottom - 1.
  "TVBAND": "%d %d %d %d" % (first(sx), first(sy), last(ex - 1) + 1, last(ey - 1) + 1),
  "TVSTARTL": "%d|%d" % (sx, sy), "TVSTARTP": "%d,%d" % (sx, sy), "TVARROWEND": "%d|%d" % (sx + 3, sy + 10),
  "TVARROWPTR": "%d %d" % (ptr(sx + 3), ptr(sy + 10)),
  # The loupe's colour at the pointer 700,500: the first pixel of the logical one it prints.
  "TVLOUPESTRIP": "%d %d" % (first(pt(700)), first(pt(500))),
  # A window the host puts at 100,100, 300x200: where to click it, its frame in pixels.
  "TVPICKAT": "%d %d" % (ptr(250), ptr(200)),
  "TVPICKP": "%d|%d|%d|%d" % (first(100), first(100), last(399), last(299)),
  # Well inside its client area, in pixels: 120,140 .. 379,279.
  "TVPICKIN": "%d %d %d %d" % (first(120), first(140), last(379), last(279)),
  # A popup at 452,300, 300x200: on the screen at every scale, and on whole pixels at each, as
  # the platform places a window there (it rounds where the numbers do not divide).
  "TVPATW": last(751) - first(452) + 1, "TVPATH": last(499) - first(300) + 1,
  "TVPATAT": "%d %d" % (first(452), first(300)),
  # Its picture (WINDOW): the frame's pixels.
  "TVPICKW": last(399) - first(100) + 1, "TVPICKH": last(299) - first(100) + 1,
  # The largest right edge's rectangle: 2^31 columns, and rows 0 .. 10.
  "TVBIGH": last(10) + 1,
  # A drag begun in LOGICAL mode goes on in it after SET COORDINATES PHYSICAL.
  "TVMIXED": "%d|%d|%d|%d" % (sx, sy, pt(603), pt(453)),
  # ADJUST: the handles' side, the bottom-right one's spot, where a drag and a nudge take it.
  "TVHANDLE": int(6 * p * 96 // 100 / 96 + 0.5),
  "TVBANDBR": "%d %d" % (last(ex - 1), last(ey - 1)),
  "TVRESIZED": "%d|%d|%d|%d" % (sx, sy, pt(720), pt(540)),
  "TVNUDGED": "%d|%d|%d|%d" % (sx + 1, sy, pt(720) + 1, pt(540)),
  # CURSOR: the pointer at 900,600 in a capture of 580|380|679|459.
  "TVCURSORAT": "%d %d" % (900 - first(580), 600 - first(380)), "TVCURSORP": "%d,%d" % (pt(900), pt(600)),
  # The capture of RECT: every physical pixel of its logical ones.
  "TVSELW": last(ex) - first(sx) + 1, "TVSELH": last(ey) - first(sy) + 1,
  # The label's font grows with the DPI: 11 pixels high at 100 %.
  "TVLABELH": "%d %d" % (math.floor(11 * s), math.ceil(11 * s) + 3),
  # ASPECT and SIZE are checked at 150 % alone: a comment mark at every other scale.
  "TV150": "" if p == 150 else "#",
}
for k, v in e.items():
    print("export %s='%s'" % (k, v))
PY
}

status=0
for percent in ${TVSCALES:-100 125 150 200}; do
  wine10_set_scale "$percent"
  eval "$(expect $percent)"
  # The backdrop as the DPI-unaware host shows it: its logical screen's worth from the
  # top-left, scaled up.
  convert "$TVTMP/scale_screen.bmp" -crop "${TVLW}x${TVLH}+0+0" +repage -filter triangle \
    -resize '1920x1080!' "$TVTMP/scale_shown.png"
  echo "== $percent %"
  wine "$tvhost" "$dll" "$script" || status=1
  wineserver -w
done
exit $status

#!/usr/bin/env bash
# Runs tests/monitors.tvs on two monitors, in two layouts (the second monitor, 800x600,
# right of the 1024x768 primary, then left of it), on an Xorg of its own with the dummy
# driver, in a Wine prefix of its own. Needs root for Xorg; skipped (77) without it.
# Usage: monitors.sh TVHOST DLL SCRIPT BUILD_DIR
set -uo pipefail
tvhost=$1 dll=$2 script=$3 build=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dummy_xorg.sh"
dummy_xorg_start "$build/monitors" "$build/wineprefix-monitors"
xrandr --newmode m800x600 38.25 800 832 912 1024 600 603 607 624 -hsync +vsync
xrandr --addmode DUMMY1 m800x600
export TVTMP=$build/tests/scratch/monitors TVTESTS=$here
mkdir -p "$TVTMP"
status=0
for layout in right left; do
  xrandr --output DUMMY0 --mode 1024x768 --primary --output DUMMY1 --mode m800x600 --$layout-of DUMMY0
  # Wine sees the new outputs only after a full query.
  xrandr >/dev/null
  if [ $layout = right ]; then
    # Virtual x of the second monitor 1024..1823; X's own coordinates are the same.
    export TVX=0 TVMON2="1024|0|1823|599" TVMON2X="1024 0" TVDESKTOP="0|0|1823|767"
    export TVWINALL="0|0|1824|768" TVCORNER="1024 600 1824 768" TVSPAN="1000|550|1100|700" TVSPANX="1000 550" TVSPANWH="101 151"
    export TVFROM="900 300" TVMID="1000 400" TVTO="1200 500" TVRECT="900|300|1200|500" TVRECTX="900 300"
    export TVON2="1400 300" TVON2MID="1450 320" TVON2TO="1500 350" TVON2RECT="1400|300|1500|350" TVON2V="1400,300" TVWIN2="1024|0|1824|600"
    export TVOFFFROM="900 300" TVOFFMID="1000 400" TVOFFTO="1200 500" TVOFFRECT="900|300|1023|500"
    export TVENTEREND="1023|320" TVENTERRECT="900|300|1023|320" TVMON2BOX="1024 0 1824 600"
    # ASPECT across the monitors and at the right edge of both; SIZE kept on the bottom.
    export TVAFROM="900 300" TVAMID="1000 350" TVATO="1200 400" TVASTART="900|300" TVAEND="1200|468" TVARECT="900|300|1200|468"
    export TVEFROM="1723 400" TVEMID="1773 300" TVETO="1823 200" TVESTART="1723|400" TVEEND="1823|300" TVERECT="1723|300|1823|400"
    export TVSAT="1020 760" TVSSTART="870|568" TVSEND="1169|767" TVSRECT="870|568|1169|767"
    # SET SELECTION kept on the primary, and on the outer edge of both; COLOR on each.
    export TVSELPRIM="900|300|1023|500" TVSELEDGE="1700|500|1900|800" TVSELEDGEKEPT="1700|500|1823|767"
    export TVON2P="1400|300" TVNOMON="1500|700"
  else
    # Virtual x of the second monitor -800..-1; X puts it at 0..799 and the primary at 800.
    export TVX=800 TVMON2="-800|0|-1|599" TVMON2X="0 0" TVDESKTOP="-800|0|1023|767"
    export TVWINALL="-800|0|1024|768" TVCORNER="0 600 800 768" TVSPAN="-100|550|100|700" TVSPANX="700 550" TVSPANWH="201 151"
    export TVFROM="1000 300" TVMID="850 400" TVTO="700 500" TVRECT="-100|300|200|500" TVRECTX="700 300"
    export TVON2="300 300" TVON2MID="350 320" TVON2TO="400 350" TVON2RECT="-500|300|-400|350" TVON2V="-500,300" TVWIN2="-800|0|0|600"
    export TVOFFFROM="900 300" TVOFFMID="850 400" TVOFFTO="700 500" TVOFFRECT="0|300|100|500"
    export TVENTEREND="0|320" TVENTERRECT="0|300|100|320" TVMON2BOX="0 0 800 600"
    # ASPECT across the monitors and at the left edge of both; SIZE kept on the bottom.
    export TVAFROM="1000 300" TVAMID="850 350" TVATO="700 400" TVASTART="200|300" TVAEND="-100|468" TVARECT="-100|300|200|468"
    export TVEFROM="100 400" TVEMID="50 300" TVETO="0 200" TVESTART="-700|400" TVEEND="-800|300" TVERECT="-800|300|-700|400"
    export TVSAT="804 760" TVSSTART="-146|568" TVSEND="153|767" TVSRECT="-146|568|153|767"
    export TVSELPRIM="0|300|200|500" TVSELEDGE="-900|500|-700|800" TVSELEDGEKEPT="-800|500|-700|767"
    export TVON2P="-500|300" TVNOMON="-500|700"
  fi
  export TVPRIMFROM="$((TVX + 100)) 100" TVPRIMMID="$((TVX + 200)) 150" TVPRIMTO="$((TVX + 300)) 200"
  convert -size 1824x768 xc:black \
    \( -size 1024x768 gradient:#204060-#c0e0a0 \) -geometry +$TVX+0 -composite \
    \( -size 800x600 gradient:#803010-#f0c040 \) -geometry +$(( TVX == 0 ? 1024 : 0 ))+0 -composite \
    \( -size 800x168 xc:#00ff00 \) -geometry +$(( TVX == 0 ? 1024 : 0 ))+600 -composite \
    BMP3:"$TVTMP/monitors_screen.bmp"
  convert -size 1824x768 xc:#402010 BMP3:"$TVTMP/monitors_changed.bmp"
  export TVLAYOUT=$layout
  echo "== second monitor $layout of the primary"
  wine "$tvhost" "$dll" "$script" || status=1
  wineserver -k 2>/dev/null
done
exit $status

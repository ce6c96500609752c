#!/usr/bin/env bash
# Runs tests/frozen_display.tvs on an Xorg of its own with the dummy driver, whose display
# the script changes with xrandr, in a Wine prefix of its own. Needs root for Xorg; skipped
# (77) without it.
# Usage: frozen_display.sh TVHOST DLL SCRIPT BUILD_DIR
set -uo pipefail
tvhost=$1 dll=$2 script=$3 build=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dummy_xorg.sh"
dummy_xorg_start "$build/frozen_display" "$build/wineprefix-frozen-display"
xrandr --output DUMMY0 --mode 1024x768 --primary
# Wine sees the outputs only after a full query.
xrandr >/dev/null
export TVTMP=$build/tests/scratch/frozen_display TVTESTS=$here
mkdir -p "$TVTMP"
wine "$tvhost" "$dll" "$script"

#!/usr/bin/env bash
# Runs tests/frozen_display.tvs on an Xorg of its own with the dummy driver, whose display
# the script changes with xrandr, in a Wine prefix of its own. Needs root for Xorg; skipped
# (77) without it.
# Usage: frozen_display.sh TVHOST DLL SCRIPT BUILD_DIR
set -uo pipefail
tvhost=$1 dll=$2 script=$3 build=$4
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] && command -v Xorg >/dev/null || { echo "no Xorg as root: skipped"; exit 77; }
work=$build/frozen_display
mkdir -p "$work"
cat >"$work/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
EndSection
CONF
n=$(( 600 + RANDOM % 300 ))
while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
Xorg ":$n" -config "$work/xorg.conf" -noreset -nolisten tcp -logfile "$work/xorg.log" >"$work/xorg.out" 2>&1 &
xorg=$!
export DISPLAY=:$n
export WINEPREFIX=$build/wineprefix-frozen-display WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop() {
  wineserver -k 2>/dev/null
  kill "$xorg" 2>/dev/null
  wait "$xorg" 2>/dev/null
}
trap stop EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -d "$WINEPREFIX" ] || cp -a "$build/wineprefix" "$WINEPREFIX"
xrandr --output DUMMY0 --mode 1024x768 --primary
# Wine sees the outputs only after a full query.
xrandr >/dev/null
export TVTMP=$build/tests/scratch TVTESTS=$here
wine "$tvhost" "$dll" "$script"

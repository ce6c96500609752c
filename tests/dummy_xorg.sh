# Sourced by the tests that change the display with xrandr: an Xorg of its own with the dummy
# driver (root only; exits 77, skipped, without it) and a Wine prefix of its own, copied from
# BUILD/wineprefix, so that its wineserver reads the monitors of this display alone.
# dummy_xorg_start WORK_DIR PREFIX; stopped, with the prefix's wineserver, when the script exits.

dummy_xorg_start() {
  local work=$1
  [ "$(id -u)" -eq 0 ] && command -v Xorg >/dev/null || { echo "no Xorg as root: skipped"; exit 77; }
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
  local n=$(( 600 + RANDOM % 300 ))
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xorg ":$n" -config "$work/xorg.conf" -noreset -nolisten tcp -logfile "$work/xorg.log" >"$work/xorg.out" 2>&1 &
  DUMMY_XORG_PID=$!
  export DISPLAY=:$n
  export WINEPREFIX=$2 WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap dummy_xorg_stop EXIT
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  [ -d "$WINEPREFIX" ] || cp -a "$(dirname "$WINEPREFIX")/wineprefix" "$WINEPREFIX"
  . "$(dirname "${BASH_SOURCE[0]}")/../tools/session.sh"
  session_window_keys >/dev/null 2>&1
}

dummy_xorg_stop() {
  wineserver -k 2>/dev/null
  kill "$DUMMY_XORG_PID" 2>/dev/null
  wait "$DUMMY_XORG_PID" 2>/dev/null
}

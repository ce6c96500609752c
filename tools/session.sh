# Sourced by the demo and test scripts: a private Xvfb display and Wine prefix for one run.
# session_start BUILD_DIR [WIDTHxHEIGHTxDEPTH [PREFIX]]; session_stop stops only what session_start began.

session_start() {
  local build=$1 geometry=${2:-1024x768x24}
  export WINEPREFIX=${3:-$build/wineprefix} WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A prefix of its own keeps its own logs: build/xvfb-wineprefix-wine10.log, say.
  local logs=${3:+-$(basename "$3")}
  # -displayfd: the server takes the first free number itself, so two sessions started at once
  # (tests side by side, or a server in the Debian 13 root, whose abstract socket counts too)
  # never pick the same one between a look and the start.
  # -noreset: the server would otherwise reset (and move the pointer) when its last client leaves.
  local number=$build/xvfb$logs.display
  rm -f "$number"
  Xvfb -displayfd 3 -screen 0 "$geometry" -noreset -nolisten tcp 3>"$number" >"$build/xvfb$logs.log" 2>&1 &
  SESSION_XVFB_PID=$!
  session_wait_display "$number" "$SESSION_XVFB_PID" || return 1
  export DISPLAY=":$(tr -dc 0-9 <"$number")"
  session_prefix "$build/wineboot$logs.log"
}

# session_wait_display FILE PID: until Xvfb PID has written its display number to FILE, which
# it does once it accepts clients.
session_wait_display() {
  until grep -q '[0-9]$' "$1" 2>/dev/null; do
    kill -0 "$2" 2>/dev/null || { echo "Xvfb did not start: see ${1%.display}.log" >&2; return 1; }
    sleep 0.05
  done
}

# session_prefix LOG: makes $WINEPREFIX once (kept between runs) and gives it the window keys.
session_prefix() {
  if [ ! -f "$WINEPREFIX/.tarvex-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot --init >"$1" 2>&1
    wineserver -w
    # 100 %: Wine 10 scales programs that are not DPI-aware when this is higher.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >>"$1" 2>&1
    wineserver -w
    touch "$WINEPREFIX/.tarvex-ready"
  fi
  session_window_keys >>"$1" 2>&1
}

# Without a window manager Wine 8's DestroyWindow waits 2 s for a managed window to be
# withdrawn (every UNINIT) unless Wine manages no windows. A few programs (copies of tvhost and
# of two test programs, named *_managed.exe) keep Wine's default, so a test runs with managed
# windows too. Written to a prefix that lacks them, whoever made it.
session_window_keys() {
  local managed="tvhost_managed.exe focus_taker_managed.exe painter_managed.exe" program missing=
  for program in $managed; do
    grep -q "AppDefaults\\\\\\\\$program\\\\\\\\X11 Driver" "$WINEPREFIX/user.reg" 2>/dev/null || missing=1
  done
  grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null && [ -z "$missing" ] && return
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
  for program in $managed; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Managed /t REG_SZ /d Y /f
  done
  wineserver -w
}

session_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  if [ -n "${SESSION_XVFB_PID:-}" ]; then
    kill "$SESSION_XVFB_PID" 2>/dev/null || true
    wait "$SESSION_XVFB_PID" 2>/dev/null || true
    SESSION_XVFB_PID=
  fi
}

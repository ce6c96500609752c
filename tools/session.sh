# Sourced by the demo and test scripts: a private Xvfb display and Wine prefix for one run.
# session_start BUILD_DIR [WIDTHxHEIGHTxDEPTH [PREFIX]]; session_stop stops only what session_start began.

session_start() {
  local build=$1 geometry=${2:-1024x768x24}
  export WINEPREFIX=${3:-$build/wineprefix} WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A prefix of its own keeps its own logs: build/xvfb-wineprefix-wine10.log, say.
  local logs=${3:+-$(basename "$3")}
  local n=$(( 90 + RANDOM % 400 ))
  # The abstract socket counts too: a server in another root (the Wine 10 chroot) shares it.
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] ||
        grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do n=$((n + 1)); done
  # -noreset: the server would otherwise reset (and move the pointer) when its last client leaves.
  Xvfb ":$n" -screen 0 "$geometry" -noreset -nolisten tcp >"$build/xvfb$logs.log" 2>&1 &
  SESSION_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  session_prefix "$build/wineboot$logs.log"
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
# withdrawn (every UNINIT) unless Wine manages no windows. One program, tvhost_managed.exe (a
# copy of tvhost), keeps Wine's default, so a test runs with managed windows too. Written to a
# prefix that lacks them, whoever made it.
session_window_keys() {
  grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null &&
    grep -q 'AppDefaults\\\\tvhost_managed.exe\\\\X11 Driver' "$WINEPREFIX/user.reg" && return
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
  wine reg add 'HKCU\Software\Wine\AppDefaults\tvhost_managed.exe\X11 Driver' /v Managed /t REG_SZ /d Y /f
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

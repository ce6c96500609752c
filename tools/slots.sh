# Sourced by tools/test.sh after session.sh: COUNT slots, each a private Xvfb display and a Wine
# prefix of its own, for tests that run side by side, and the file of resources that
# lists them for CTest.
# slots_start BUILD_DIR COUNT BASE_PREFIX: starts the displays, makes BASE_PREFIX once and copies
# it to each slot (the copies are kept for later runs), writes SLOTS_RESOURCES and exports
# TARVEX_SLOTS; tests/on_slot.sh then gives a test its slot's DISPLAY and WINEPREFIX.
# slots_stop stops only what slots_start began.

slots_pids=()
slots_dirs=()

slots_start() {
  local build=$1 count=$2 base=$3 i slot n
  local wine_major
  wine_major=$(wine --version | sed -n 's/^wine-\([0-9]*\).*/\1/p')
  export TARVEX_SLOTS=$build/slots/wine$wine_major
  mkdir -p "$TARVEX_SLOTS"
  SLOTS_RESOURCES=$TARVEX_SLOTS/resources.json
  export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  for ((i = 0; i < count; i++)); do
    slot=$TARVEX_SLOTS/s$i
    mkdir -p "$slot"
    rm -f "$slot/display" "$slot/xvfb.display"
    # -displayfd and -noreset: as in session_start.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$slot/xvfb.display" >"$slot/xvfb.log" 2>&1 &
    slots_pids+=($!)
    slots_dirs+=("$slot")
  done
  for ((i = 0; i < count; i++)); do
    slot=${slots_dirs[i]}
    session_wait_display "$slot/xvfb.display" "${slots_pids[i]}" || return 1
    echo ":$(tr -dc 0-9 <"$slot/xvfb.display")" >"$slot/display"
  done
  # The prefix every slot copies, made on the first slot's display.
  DISPLAY=$(cat "${slots_dirs[0]}/display") WINEPREFIX=$base session_prefix "$build/wineboot-$(basename "$base").log"
  # A copy older than the prefix's registry misses what session_window_keys added to it since.
  for slot in "${slots_dirs[@]}"; do
    [ "$slot/copied" -nt "$base/.tarvex-ready" ] && [ "$slot/copied" -nt "$base/user.reg" ] &&
      [ -f "$slot/prefix/.tarvex-ready" ] && continue
    slots_copy_prefix "$base" "$slot/prefix"
    touch "$slot/copied"
  done
  {
    echo '{"version": {"major": 1, "minor": 0}, "local": [{"slot": ['
    for ((i = 0; i < count; i++)); do echo "  {\"id\": \"s$i\", \"slots\": 1}$([ $i -lt $((count - 1)) ] && echo ,)"; done
    echo ']}]}'
  } >"$SLOTS_RESOURCES"
}

# slots_copy_prefix FROM TO: the libraries and programs (nearly all of a prefix's 600 MB) are
# linked, since Wine only reads them; the rest (the registry, ini files) is copied, since Wine
# writes it, and each slot's wineserver keeps its own.
slots_copy_prefix() {
  rm -rf "$2"
  cp -al "$1" "$2"
  find "$2" -type f ! -iname '*.dll' ! -iname '*.exe' -exec sh -c \
    'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
}

slots_stop() {
  local i
  for ((i = 0; i < ${#slots_dirs[@]}; i++)); do
    WINEPREFIX=${slots_dirs[i]}/prefix wineserver -k 2>/dev/null || true
    kill "${slots_pids[i]}" 2>/dev/null || true
    wait "${slots_pids[i]}" 2>/dev/null || true
  done
  slots_pids=()
  slots_dirs=()
}

# Sourced by the scripts that run parts of themselves under Wine 10 in the Debian 13 root.
# wine10_enter SCRIPT BUILD_DIR [ARG...]: runs "SCRIPT BUILD_DIR ARG..." again inside the root
# (made if missing; needs root) with TARVEX_IN_WINE10_ROOT=1, the repository and the build
# folder bound in. wine10_set_scale PERCENT: the display scale for the programs started next.

wine10_enter() {
  local script=$1 build=$2
  shift 2
  local here root wine10_root binds
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  root=$(dirname "$here")
  wine10_root=$("$here/wine10-root.sh")
  binds=("$root")
  case "$build/" in "$root"/*) ;; *) binds+=("$build") ;; esac
  TARVEX_IN_WINE10_ROOT=1 exec "$here/wine10-chroot.sh" "$wine10_root" "${binds[@]}" -- \
    /bin/bash "$script" "$build" "$@"
}

wine10_set_scale() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $(($1 * 96 / 100)) /f >/dev/null 2>&1
  # A new DPI reaches the programs started after the server has gone.
  wineserver -w
}

# wine10_scale_session BUILD_DIR: a 1920x1080 display and the scale tests' Wine prefix, both
# stopped when the script exits.
wine10_scale_session() {
  . "$(dirname "${BASH_SOURCE[0]}")/session.sh"
  trap session_stop EXIT
  session_start "$1" 1920x1080x24 "$1/wineprefix-scale"
}

#!/usr/bin/env bash
# Runs the Wine-driven tests of an already built tree again under Wine 10, inside the Debian 13
# root (tools/wine10-root.sh), on a display and in a Wine prefix of their own; prints CTest's
# summary line. The DLL and programs are the ones built on the host. Exit 77: skipped (not root).
# Usage: tools/wine10-test.sh [BUILD_DIR [CTEST_ARG...]]   (default: build; e.g. -R overlay)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
[ $# -gt 0 ] && shift
# Native builds (no Wine) and the dummy-Xorg tests run once, in the host's run: the root has
# no Xorg.
skip='^(fuzz_short|native_out_of_memory|native_scroll_join|dll_exports_and_version|monitors|frozen_display)$'

if [ "${TARVEX_IN_WINE10_ROOT:-}" = 1 ]; then
  . "$root/tools/session.sh"
  trap session_stop EXIT
  session_start "$build" 1024x768x24 "$build/wineprefix-wine10"
  echo "$(wine --version) from $(. /etc/os-release && echo "$PRETTY_NAME"), display $DISPLAY, prefix $WINEPREFIX"
  cd "$build"
  ctest --output-on-failure --timeout 600 -E "$skip" "$@"
  exit
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Wine 10 run skipped: the Debian 13 root needs root (chroot, bind mounts)"; exit 77
fi
status=0
wine10_root=$("$root/tools/wine10-root.sh") || status=$?
if [ "$status" -eq 77 ]; then echo "Wine 10 run skipped: it needs root"; exit 77; fi
[ "$status" -eq 0 ] || { echo "Wine 10 run failed: no Debian 13 root"; exit 1; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "no built tree in $build (tools/build.sh first)"; exit 1; }
# The mingw sysroot and binutils too: the release zip's notices come from the zlib.h the DLL was
# built with, and the checks read objdump's output in the build's format (newer ones differ).
binds=("$root" /usr/i686-w64-mingw32 /usr/bin/i686-w64-mingw32-objdump /usr/bin/i686-w64-mingw32-objcopy)
case "$build/" in "$root"/*) ;; *) binds+=("$build") ;; esac
TARVEX_IN_WINE10_ROOT=1 exec "$root/tools/wine10-chroot.sh" "$wine10_root" "${binds[@]}" -- \
  /bin/bash "$root/tools/wine10-test.sh" "$build" "$@"

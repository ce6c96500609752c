#!/usr/bin/env bash
# The Debian 13 (trixie) root with Wine 10 and what the Wine-driven tests call, made once per
# machine (needs root; exit 77, skipped, without it). TARVEX_WINE10_ROOT overrides its place.
# Usage: tools/wine10.sh root                      makes it if missing; prints its path
#        tools/wine10.sh run [DIR...] -- COMMAND   runs COMMAND inside, with /proc, /dev,
#                                                  /dev/pts, /dev/shm, /sys and each DIR (or
#                                                  file) bound at the same path, unmounted after
#        tools/wine10.sh umount-all                takes away whatever is mounted inside it
# Sourced, it gives wine10_enter, wine10_set_scale and wine10_scale_session (below).
wine10_dir=${TARVEX_WINE10_ROOT:-/var/cache/tarvex/trixie-root}
# libxi6:i386: without XInput2, Wine 10 refuses the cursor clip its server asks for over a
# full-screen window, and the two re-ask each other for ever (the overlay's INIT never returns).
# qemu-user: its static qemu-i386 runs 32-bit programs where the kernel runs none (i386.sh).
wine10_packages=(wine wine32:i386 libxi6:i386 libxrandr2:i386 libxinerama1:i386 libxcursor1:i386
                 xvfb xdotool imagemagick python3 x11-apps x11-utils pngcheck libjpeg-turbo-progs xclip
                 cmake binutils binutils-mingw-w64-i686 mount procps qemu-user)

wine10_mounted_under() {  # mount points under $1, deepest first
  awk -v r="$1/" 'substr($5, 1, length(r)) == r { print $5 }' /proc/self/mountinfo | sort -r
}

wine10_umount_all() {
  local root m
  root=$(realpath "$wine10_dir")
  for m in $(wine10_mounted_under "$root"); do umount "$m" 2>/dev/null || umount -l "$m"; done
  # Refuse to report success while anything (the repository, say) is still mounted inside.
  [ -z "$(wine10_mounted_under "$root")" ]
}

wine10_root() {
  local dir=$wine10_dir here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  local ready=$dir/.tarvex-ready
  if [ -f "$ready" ] && [ "$(cat "$ready")" = "${wine10_packages[*]}" ]; then echo "$dir"; return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "wine10.sh: making the Debian 13 root needs root (debootstrap, chroot); skipped" >&2
    return 77
  fi
  command -v debootstrap >/dev/null || {
    apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >&2
  }
  local log
  log=$(dirname "$dir")/trixie-root.log
  if [ ! -f "$ready" ]; then
    # No marker: a root left half-made by an earlier run is made again from nothing, but never
    # while something (the repository, say) is still mounted inside it.
    if [ -d "$dir" ]; then
      wine10_umount_all ||
        { echo "wine10.sh: $dir still has mounts inside; not removing it" >&2; return 1; }
      rm -rf --one-file-system "$dir"
    fi
    mkdir -p "$dir"
    local mirror
    mirror=$("$here/apt-mirror.sh")
    echo "making the Debian 13 root in $dir from $mirror (log: $log)" >&2
    debootstrap --variant=minbase trixie "$dir" "$mirror" >"$log" 2>&1 ||
      { echo "debootstrap failed; see $log" >&2; return 1; }
    # Inside the root it needs no mounts: dpkg and apt only.
    chroot "$dir" dpkg --add-architecture i386
  else
    echo "adding packages to the Debian 13 root in $dir (log: $log)" >&2
  fi
  rm -f "$ready"
  chroot "$dir" apt-get update -q >>"$log" 2>&1
  chroot "$dir" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${wine10_packages[@]}" >>"$log" 2>&1 || { echo "apt-get install in the root failed; see $log" >&2; return 1; }
  chroot "$dir" apt-get clean
  # Written last, naming what is installed: a changed list installs the difference.
  echo "${wine10_packages[*]}" >"$ready"
  echo "$dir"
}

# wine10_run [DIR...] -- COMMAND...: in a subshell of its own, so that its traps end with it.
wine10_run() (
  set -euo pipefail
  local root
  root=$(wine10_root) || exit
  root=$(realpath "$root")
  local dirs=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do dirs+=("$(realpath "$1")"); shift; done
  [ "${1:-}" = -- ] && shift
  [ $# -gt 0 ] || { echo "wine10.sh run: no command" >&2; exit 2; }

  # A run that was killed leaves its mounts behind. One over a folder deleted since (a clone made
  # again at the same path) would refuse the new mount, and nobody can be using it: it goes.
  local m
  for m in $(awk -v r="$root/" 'substr($5, 1, length(r)) == r && $4 ~ /\/\/deleted$/ { print $5 }' \
               /proc/self/mountinfo | sort -r); do
    umount -l "$m"
  done

  wine10_done_mounts=()
  wine10_unmount_done() {
    local i
    for ((i = ${#wine10_done_mounts[@]} - 1; i >= 0; i--)); do
      umount "${wine10_done_mounts[i]}" 2>/dev/null || umount -l "${wine10_done_mounts[i]}" || true
    done
    wine10_done_mounts=()
  }
  trap wine10_unmount_done EXIT
  trap 'exit 130' INT TERM HUP

  # /dev/shm too: a plain bind of /dev leaves it out, and Wine keeps shared memory there.
  local d
  for d in /proc /dev /dev/pts /dev/shm /sys "${dirs[@]}"; do
    if [ -d "$d" ]; then mkdir -p "$root$d"; else mkdir -p "$(dirname "$root$d")"; touch "$root$d"; fi
    mount --bind "$d" "$root$d"
    wine10_done_mounts+=("$root$d")
  done
  local status=0
  chroot "$root" /bin/sh -c 'cd "$1" 2>/dev/null || cd /; shift; exec "$@"' sh "$PWD" "$@" || status=$?
  exit $status
)

# wine10_enter SCRIPT BUILD_DIR [ARG...]: runs "SCRIPT BUILD_DIR ARG..." again inside the root
# with TARVEX_IN_WINE10_ROOT=1, the repository and the build folder bound in, and returns its
# status. The mingw sysroot and binutils too: the release zip's notices come from the zlib.h
# the DLL was built with, and the checks read objdump's output in the build's format (newer
# ones differ).
wine10_enter() {
  local script=$1 build=$2
  shift 2
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local binds=("$root" /usr/i686-w64-mingw32 /usr/bin/i686-w64-mingw32-objdump /usr/bin/i686-w64-mingw32-objcopy)
  case "$build/" in "$root"/*) ;; *) binds+=("$build") ;; esac
  TARVEX_IN_WINE10_ROOT=1 wine10_run "${binds[@]}" -- /bin/bash "$script" "$build" "$@"
}

# wine10_set_scale PERCENT: the display scale for the programs started next.
wine10_set_scale() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $(($1 * 96 / 100)) /f >/dev/null 2>&1
  # A new DPI reaches the programs started after the server has gone.
  wineserver -w
}

# wine10_scale_session BUILD_DIR [PREFIX]: a 1920x1080 display and a Wine prefix for scaling
# (default BUILD_DIR/wineprefix-scale), both stopped when the script exits.
wine10_scale_session() {
  . "$(dirname "${BASH_SOURCE[0]}")/session.sh"
  trap session_stop EXIT
  session_start "$1" 1920x1080x24 "${2:-$1/wineprefix-scale}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    root) wine10_root ;;
    run) shift; wine10_run "$@" ;;
    umount-all) wine10_umount_all ;;
    *) sed -n '2,8s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
fi

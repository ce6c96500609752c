#!/usr/bin/env bash
# Makes, once per machine, a Debian 13 (trixie) root with Wine 10 and what the Wine-driven
# tests call, and prints its path. Needs root; exits 77 (skipped) without it.
# Usage: tools/wine10-root.sh   (TARVEX_WINE10_ROOT overrides the place)
set -euo pipefail
dir=${TARVEX_WINE10_ROOT:-/var/cache/tarvex/trixie-root}
# libxi6:i386: without XInput2, Wine 10 refuses the cursor clip its server asks for over a
# full-screen window, and the two re-ask each other for ever (the overlay's INIT never returns).
# qemu-user: its static qemu-i386 runs 32-bit programs where the kernel runs none (i386.sh).
packages=(wine wine32:i386 libxi6:i386 libxrandr2:i386 libxinerama1:i386 libxcursor1:i386
          xvfb xdotool imagemagick python3 x11-apps x11-utils pngcheck libjpeg-turbo-progs xclip
          cmake binutils binutils-mingw-w64-i686 mount procps qemu-user)

ready=$dir/.tarvex-ready
if [ -f "$ready" ] && [ "$(cat "$ready")" = "${packages[*]}" ]; then echo "$dir"; exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "wine10-root.sh: making the Debian 13 root needs root (debootstrap, chroot); skipped" >&2
  exit 77
fi
command -v debootstrap >/dev/null || {
  apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >&2
}

log=$(dirname "$dir")/trixie-root.log
if [ ! -f "$ready" ]; then
  # No marker: a root left half-made by an earlier run is made again from nothing, but never
  # while something (the repository, say) is still mounted inside it.
  if [ -d "$dir" ]; then
    "$(dirname "$0")/wine10-chroot.sh" --umount-all "$dir" ||
      { echo "wine10-root.sh: $dir still has mounts inside; not removing it" >&2; exit 1; }
    rm -rf --one-file-system "$dir"
  fi
  mkdir -p "$dir"
  mirror=$("$(dirname "$0")/apt-mirror.sh")
  echo "making the Debian 13 root in $dir from $mirror (log: $log)" >&2
  debootstrap --variant=minbase trixie "$dir" "$mirror" >"$log" 2>&1 ||
    { echo "debootstrap failed; see $log" >&2; exit 1; }
  # Inside the root it needs no mounts: dpkg and apt only.
  chroot "$dir" dpkg --add-architecture i386
else
  echo "adding packages to the Debian 13 root in $dir (log: $log)" >&2
fi
rm -f "$ready"
chroot "$dir" apt-get update -q >>"$log" 2>&1
chroot "$dir" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "${packages[@]}" >>"$log" 2>&1 || { echo "apt-get install in the root failed; see $log" >&2; exit 1; }
chroot "$dir" apt-get clean
# Written last, naming what is installed: a changed list installs the difference.
echo "${packages[*]}" >"$ready"
echo "$dir"

#!/usr/bin/env bash
# Runs a command inside the Debian 13 root with /proc, /dev, /dev/pts, /sys and the given
# folders (or files) bind-mounted at the same paths, and unmounts them again however it ends.
# Usage: tools/wine10-chroot.sh ROOT [DIR...] -- COMMAND [ARG...]
#        tools/wine10-chroot.sh --umount-all ROOT   (takes away whatever is mounted under ROOT)
set -euo pipefail

mounted_under() {  # mount points under $1, deepest first
  awk -v r="$1/" 'substr($5, 1, length(r)) == r { print $5 }' /proc/self/mountinfo | sort -r
}

if [ "${1:-}" = --umount-all ]; then
  root=$(realpath "$2")
  for m in $(mounted_under "$root"); do umount "$m" 2>/dev/null || umount -l "$m"; done
  # Refuse to report success while anything (the repository, say) is still mounted inside.
  [ -z "$(mounted_under "$root")" ]
  exit
fi

root=$(realpath "${1:?usage: wine10-chroot.sh ROOT [DIR...] -- COMMAND...}"); shift
dirs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do dirs+=("$(realpath "$1")"); shift; done
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || { echo "wine10-chroot.sh: no command" >&2; exit 2; }

# A run that was killed leaves its mounts behind. One over a folder deleted since (a clone made
# again at the same path) would refuse the new mount, and nobody can be using it: it goes.
for m in $(awk -v r="$root/" 'substr($5, 1, length(r)) == r && $4 ~ /\/\/deleted$/ { print $5 }' \
             /proc/self/mountinfo | sort -r); do
  umount -l "$m"
done

done_mounts=()
unmount_all() {
  local i
  for ((i = ${#done_mounts[@]} - 1; i >= 0; i--)); do
    umount "${done_mounts[i]}" 2>/dev/null || umount -l "${done_mounts[i]}" || true
  done
  done_mounts=()
}
trap unmount_all EXIT
trap 'exit 130' INT TERM HUP

# /dev/shm too: a plain bind of /dev leaves it out, and Wine keeps shared memory there.
for d in /proc /dev /dev/pts /dev/shm /sys "${dirs[@]}"; do
  if [ -d "$d" ]; then mkdir -p "$root$d"; else mkdir -p "$(dirname "$root$d")"; touch "$root$d"; fi
  mount --bind "$d" "$root$d"
  done_mounts+=("$root$d")
done
# Not exec: the trap must run after the command.
status=0
chroot "$root" /bin/sh -c 'cd "$1" 2>/dev/null || cd /; shift; exec "$@"' sh "$PWD" "$@" || status=$?
exit $status

#!/usr/bin/env bash
# Runs a host script with TVFULL set to a tiny tmpfs mounted for it (root only; else skipped).
set -u
tvhost=$1 dll=$2 script=$3 dir=$4
mkdir -p "$dir"
mount -t tmpfs -o size=128k tmpfs "$dir" 2>/dev/null || { echo "cannot mount a tmpfs: skipped"; exit 77; }
TVFULL=$dir ${WINE:-wine} "$tvhost" "$dll" "$script"
rc=$?
umount "$dir" || umount -l "$dir"
exit $rc

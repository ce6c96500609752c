#!/usr/bin/env bash
# A SCROLL capture of a 1000-column window of 20,000 rows (the tests' scroller) on a
# 1920x1080x24 virtual display: its time against frames x (one grab + the delay), the join's
# share, and its peak memory against the picture plus two frames (bench/bench_scroll.cpp).
# Prints the table; asserts nothing. Usage: bench/bench-scroll.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
"$root/tools/build.sh" "$build" >/dev/null
cmake --build "$build" --target bench_scroll scroller >/dev/null
. "$root/tools/session.sh"
trap session_stop EXIT
[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && echo "(32-bit code is emulated on this machine now: the times are the emulator's)"
session_start "$build" 1920x1080x24
wine "$build/bench_scroll.exe" "$(winepath -w "$build/tests/scroller.exe")" >"$build/bench_scroll.txt" 2>&1
cat "$build/bench_scroll.txt"

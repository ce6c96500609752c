#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on a private virtual display; then the
# Wine-driven tests again under Wine 10 in a Debian 13 root (tools/wine10-test.sh; root only).
# Usage: tools/test.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
"$root/tools/build.sh" "$build"
. "$root/tools/session.sh"
. "$root/tools/i386.sh"
trap 'session_stop; i386_stop' EXIT
i386_start
session_start "$build" 1024x768x24
cd "$build"
status=0
ctest --output-on-failure --timeout 600 || status=$?
session_stop

echo
echo "Under Wine 10 (Debian 13 root), the same DLL:"
wine10=0
"$root/tools/wine10-test.sh" "$build" || wine10=$?
# 77: no root, so no Wine 10 run; that alone fails nothing.
[ "$wine10" -eq 77 ] && wine10=0
[ "$status" -eq 0 ] && [ "$wine10" -eq 0 ]

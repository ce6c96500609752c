#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on a private virtual display.
# Usage: tools/test.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
"$root/tools/build.sh" "$build"
. "$root/tools/session.sh"
trap session_stop EXIT
session_start "$build" 1024x768x24
cd "$build"
ctest --output-on-failure --timeout 600

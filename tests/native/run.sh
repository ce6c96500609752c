#!/usr/bin/env bash
# Builds and runs a native test over the code that needs no Windows: run.sh SOURCE BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
test=$1 out=$2
mkdir -p "$out"
. "$root/tests/native/sources.sh"
(cd "$root" && g++ -std=c++17 -g -O1 -Wall -Wextra -I"$root" -I"$root/tests" "${native_sources[@]}" \
  "tests/native/$test.cpp" -o "$out/$test")
"$out/$test"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on a private virtual display; then the
# Wine-driven tests again under Wine 10 in a Debian 13 root (tools/wine10-test.sh; root only).
# Prints a line for each skipped test and why; as root (CI) a skipped test fails the run.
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
rm -f "$build/junit-wine8.xml" "$build/junit-wine10.xml"
status=0
# Wine 8 does not scale programs that are not DPI-aware: the scale test is Wine 10's alone.
ctest --output-on-failure --timeout 600 -E '^scale$' --output-junit "$build/junit-wine8.xml" || status=$?
session_stop

echo
echo "Under Wine 10 (Debian 13 root), the same DLL:"
wine10=0
"$root/tools/wine10-test.sh" "$build" --output-junit "$build/junit-wine10.xml" || wine10=$?
# 77: no root, so no Wine 10 run; that alone fails nothing.
[ "$wine10" -eq 77 ] && wine10=0

# Each test CTest skipped (exit 77), with the last line it printed: its reason.
skipped=$(python3 - "$build" <<'PY'
import sys, xml.etree.ElementTree as ET
for run in ("wine8", "wine10"):
    try:
        cases = list(ET.parse("%s/junit-%s.xml" % (sys.argv[1], run)).getroot().iter("testcase"))
    except (OSError, ET.ParseError):
        continue
    for case in cases:
        if case.find("skipped") is not None:
            said = (case.findtext("system-out") or "").strip().splitlines() or ["no reason printed"]
            print("skipped under %s: %s: %s" % (run.replace("wine", "Wine "), case.get("name"), said[-1]))
PY
)
skips=0
if [ -n "$skipped" ]; then
  echo
  echo "$skipped"
  # As root every test can run: a skip there is a test that did not run when it should have.
  [ "$(id -u)" -ne 0 ] || { echo "as root no test may be skipped"; skips=1; }
fi
[ "$status" -eq 0 ] && [ "$wine10" -eq 0 ] && [ "$skips" -eq 0 ]

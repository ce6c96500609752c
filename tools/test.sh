#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests side by side, as many at once as the
# machine has processors (at most 8), each Wine-driven one on a slot of its own: a private Xvfb
# display and Wine prefix (tools/slots.sh). First under Wine 8, then as root the Wine-driven
# tests again under Wine 10 in the Debian 13 root (tools/wine10.sh). Prints CTest's summary for
# each, then a line for each skipped test and why; as root (CI) a skipped test fails the run.
# Usage: tools/test.sh [BUILD_DIR] [--wine 8|10] [-j JOBS] [CTEST_ARG...]   (default: build)
#   tools/test.sh -R script_drag_pixels     one test, or a pattern of them, under both Wines
#   tools/test.sh --wine 10 -R '^script_'   under Wine 10 alone (root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build=$1; shift; fi
build=$(realpath -m "$build")
wines="8 10"
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
while [ $# -gt 0 ]; do
  case "$1" in
    --wine) wines=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    # Given by the script to itself when it runs again inside the Debian 13 root.
    --in-wine10-root) in_root=1; shift ;;
    *) break ;;
  esac
done
case "$wines" in 8|10|"8 10") ;; *) echo "tools/test.sh: --wine 8 or --wine 10" >&2; exit 2 ;; esac
. "$root/tools/session.sh"
. "$root/tools/slots.sh"

# run_ctest BASE_PREFIX LABEL_LEFT_OUT JUNIT [CTEST_ARG...]: the tests on JOBS slots.
run_ctest() {
  local base=$1 left_out=$2 junit=$3
  shift 3
  trap slots_stop EXIT
  slots_start "$build" "$jobs" "$base" || return 1
  cd "$build"
  local status=0
  ctest --output-on-failure --timeout 600 -j "$jobs" --resource-spec-file "$SLOTS_RESOURCES" \
    -LE "^$left_out\$" --output-junit "$junit" "$@" || status=$?
  slots_stop
  trap - EXIT
  return $status
}

if [ "${in_root:-}" = 1 ]; then
  # Inside the Debian 13 root: its own Xvfb displays and a prefix made by Wine 10.
  echo "$(wine --version) from $(. /etc/os-release && echo "$PRETTY_NAME"), $jobs slots"
  run_ctest "$build/wineprefix-wine10" host_once "$build/junit-wine10.xml" "$@"
  exit
fi

"$root/tools/build.sh" "$build"
. "$root/tools/i386.sh"
. "$root/tools/wine10.sh"
trap i386_stop EXIT
i386_start
rm -f "$build/junit-wine8.xml" "$build/junit-wine10.xml"
status=0
if [ "$wines" != 10 ]; then
  # Wine 8 does not scale programs that are not DPI-aware: the scale test is Wine 10's alone.
  (run_ctest "$build/wineprefix" wine10_only "$build/junit-wine8.xml" "$@") || status=$?
fi

wine10=0
if [ "$wines" != 8 ]; then
  echo
  echo "Under Wine 10 (Debian 13 root), the same DLL:"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Wine 10 run skipped: the Debian 13 root needs root (chroot, bind mounts)"
    # Asked for alone, it is a failure; beside Wine 8's run, a skip.
    [ "$wines" = 10 ] && wine10=1
  else
    wine10_enter "$root/tools/test.sh" "$build" --in-wine10-root -j "$jobs" "$@" || wine10=$?
  fi
fi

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

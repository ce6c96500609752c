#!/usr/bin/env bash
# Measures what docs/robustness.md reports and writes it afresh: fuzzing (SECONDS per target),
# a soak with large counts, the leaky variant, and every fault with its result.
# Usage: tools/robustness-report.sh [SECONDS] [BUILD_DIR]   (defaults: 300, build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=$(realpath -m "${2:-$root/build}")
"$root/tools/build.sh" "$build" >/dev/null
fuzz=$("$root/tools/fuzz.sh" "$seconds" "$build")
. "$root/tools/session.sh"
trap session_stop EXIT
session_start "$build" 1024x768x24
export TVTMP=$build/tests/scratch TVTESTS=$root/tests SOAK_INIT=${SOAK_INIT:-200} \
  SOAK_CAPTURE=${SOAK_CAPTURE:-1000} SOAK_SET=${SOAK_SET:-5000}
mkdir -p "$TVTMP"
logs=$build/robustness
mkdir -p "$logs"
run() { wine "$build/tests/tvhost_test.exe" "$@" >"$logs/$(basename "${@: -1}" .tvs).log" 2>&1 || true; }
run "$build/tarvex.dll" "$root/tests/soak.tvs"
run "$build/tests/tarvex_leaky.dll" "$root/tests/soak_leaky.tvs"
run "$build/tarvex.dll" "$root/tests/scripts/capture_faults.tvs"
"$root/tests/full_disk.sh" "$build/tests/tvhost_test.exe" "$build/tarvex.dll" "$root/tests/full_disk.tvs" \
  "$build/tests/tinyfs" >"$logs/full_disk.log" 2>&1 || true

value() { tr -d '\r' <"$logs/$1.log" | sed -n "s/^$2 -> //p" | sed -n "${3:-1}p"; }
mismatches() { grep -c MISMATCH "$logs/$1.log" || true; }
faults() {  # the comment before each SCREENCAPTURE line, the call and its result
  awk -v dir="$build/tests/" '/^# /{note=substr($0,3)} /^cmd SCREENCAPTURE/{split($0,a," -> "); sub(/^cmd /,"",a[1]);
       gsub(dir,"",a[1]);
       gsub(/\|/,"\\|",a[1]); printf "| %s | `%s` | %s |\n", note, a[1], a[2]}' <(tr -d '\r' <"$logs/$1.log")
}
{
  echo "# Robustness report"
  echo
  echo "Written by \`tools/robustness-report.sh $seconds\` on $(date -u +%Y-%m-%d); every figure below was measured by that run."
  echo
  echo "## Fuzzing (native, clang libFuzzer with ASan and UBSan)"
  echo
  echo "| target | what it feeds | result |"
  echo "|---|---|---|"
  sed -n 's/^\(fuzz_entry\): \(.*\)/| \1 | blocks of up to 1 KiB (some with no end of list within 260 bytes) through CommandProc, FuncProc and StatProc | \2 |/p;
          s/^\(fuzz_texts\): \(.*\)/| \1 | texts for ParseColor, the capture format and rectangle readers, the key names, ReadDecimal | \2 |/p' <<<"$fuzz"
  echo
  echo "## Soak (Wine, 1024x768 display)"
  echo
  echo "Counts: $SOAK_INIT INIT/UNINIT cycles; $((4 * SOAK_CAPTURE)) SCREENCAPTURE calls (whole screen and rectangles, BMP and JPEG); $((8 * SOAK_SET)) SET, FIELDSEP and RECT calls with texts of 0 to 200 characters; $((4 * SOAK_SET)) repeated Init calls; $SOAK_INIT pictures kept by SET FROZEN ON and freed by SET FROZEN OFF and by the next INIT, each captured and copied; $((2 * SOAK_CAPTURE)) captures and copies of one window (WINDOW)."
  echo "GDI objects are counted by GetObjectType over every handle value (Wine has no GetGuiResources); memory is the process's PagefileUsage (Wine reports PrivateUsage as 0)."
  echo
  echo "| measure | before | after | growth |"
  echo "|---|---|---|---|"
  echo "| live GDI objects | $(value soak 'gdi mark') | $(value soak gdi) | $(value soak 'gdi growth') |"
  echo "| written memory (KB) | $(value soak 'memory mark') | $(value soak memory) | $(( $(value soak memory) - $(value soak 'memory mark') )) |"
  echo "| overlay windows left | | $(value soak 'windows TARVEXWORKERCLASS') | |"
  echo
  echo "Mismatched expectations in the soak script: $(mismatches soak)."
  echo "The same count on a variant built never to delete a bitmap: GDI growth $(value soak_leaky 'gdi growth' 1) after 20 INIT/UNINIT cycles and $(value soak_leaky 'gdi growth' 2) after 10 rectangle captures more; memory growth $(value soak_leaky 'memory growth') KB."
  echo
  echo "## Faults (Wine)"
  echo
  echo "Each failure below also checks that the file already at the path is byte-identical afterwards and that no temporary file is left (mismatched expectations: $(( $(mismatches capture_faults) + $(mismatches full_disk) )))."
  echo
  echo "| fault | call | result |"
  echo "|---|---|---|"
  faults capture_faults
  faults full_disk
  echo
  echo "JPEG Error box texts seen: $(cat "$logs"/capture_faults.log "$logs"/full_disk.log | tr -d '\r' | sed -n 's/^box -> //p' | paste -sd ';' -)."
} >"$root/docs/robustness.md"
cat "$root/docs/robustness.md"

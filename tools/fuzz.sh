#!/usr/bin/env bash
# Builds the code that needs no Windows natively with clang, libFuzzer, ASan and UBSan, and runs
# each fuzz target for SECONDS (default 30). Usage: tools/fuzz.sh [SECONDS] [BUILD_DIR]
# Findings (crash-*, leak-*, ...) are left in BUILD_DIR/fuzz/TARGET/; the exit code is 1 then.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=$(realpath -m "${2:-$root/build}")
out=$build/fuzz
mkdir -p "$out"
. "$root/tests/native/sources.sh"
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root")
python3 "$root/tests/fuzz/make_seeds.py" "$out/seeds"
status=0
for target in entry texts shape join; do
  exe=$out/fuzz_$target
  (cd "$root" && clang++ "${flags[@]}" "${native_sources[@]}" "tests/fuzz/fuzz_$target.cpp" -o "$exe")
  mkdir -p "$out/$target/corpus"
  log=$out/$target/run.log
  found="no findings"
  (cd "$out/$target" && "$exe" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
      corpus "$out/seeds/$target" >"$log" 2>&1) || { status=1; found="FINDINGS: see $log"; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$target: ${runs:-?} executions in ${seconds} s, corpus $(ls "$out/$target/corpus" | wc -l) inputs, $found"
done
exit $status

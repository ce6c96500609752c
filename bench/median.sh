# Sourced by the benchmarks.
median_ms() {  # median_ms RUNS COMMAND...: median wall time of the runs, in ms
  local runs=$1 times=()
  shift
  for _ in $(seq "$runs"); do
    local t0=$(date +%s%N); "$@" >/dev/null 2>&1; local t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{printf "%.2f", $1 / 1000}'
}

#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in their own tree and
# runs each for a fixed time from its committed seeds, side by side when
# there are cores for it. Any report fails.
# FUZZ_SECONDS changes the time per target (30 by default); NEROVA_JOBS caps
# the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
source scripts/steps.sh

seconds=${FUZZ_SECONDS:-30}
jobs=${NEROVA_JOBS:-$(nproc)}
targets=(page_message asset_request)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; steps_summary' EXIT

build() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/nerova_fuzz_}"
}

# New inputs go to a scratch folder: the committed seeds stay as they are.
fuzz_one() {
  local target=$1
  mkdir -p "$scratch/$target"
  (cd build/fuzz && "./tests/fuzz/nerova_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$scratch/$target" "../../tests/fuzz/corpus/$target") >"$scratch/$target.log" 2>&1
}

# Each target is one process on one core; its log is printed when it ends.
run_all() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  local pids=() failed=0 i
  for target in "${targets[@]}"; do
    if [ "${#pids[@]}" -ge "$jobs" ]; then
      wait "${pids[0]}" || failed=1
      pids=("${pids[@]:1}")
    fi
    fuzz_one "$target" &
    pids+=($!)
  done
  for i in "${pids[@]}"; do wait "$i" || failed=1; done
  for target in "${targets[@]}"; do
    echo "-- $target"
    cat "$scratch/$target.log"
  done
  return "$failed"
}

step "build (fuzz)" build
step "fuzz (${seconds} s per target, $jobs at once)" run_all

#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in their own tree and
# runs each for a fixed time from its committed seeds. Any report fails.
# FUZZ_SECONDS changes the time per target (30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh

seconds=${FUZZ_SECONDS:-30}
jobs=${NEROVA_JOBS:-$(nproc)}
targets=(page_message asset_request)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/nerova_fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  echo "== fuzz $target (${seconds}s)"
  # New inputs go to a scratch folder: the committed seeds stay as they are.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  (cd build/fuzz && "./tests/fuzz/nerova_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$scratch" "../../tests/fuzz/corpus/$target")
  rm -rf "$scratch"
done

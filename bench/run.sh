#!/usr/bin/env bash
# Builds what the benchmarks need (bench preset, dev build) and prints one
# table: each figure beside its reference and target. Figures, not checks:
# nothing here fails on a slow machine. Never run from the tests.
#
#   bash bench/run.sh [start-up runs] [idle seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
idle=${2:-20}

cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target nerova_bench_monitoring >/dev/null
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 >/dev/null

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# The poll against the floor of reading its /proc files once, in one run.
build/bench/bench/nerova_bench_monitoring --benchmark_filter='BM_ProcFloor|BM_MonitoringStateWarm' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
  node -e '
    const runs = JSON.parse(require("fs").readFileSync(0, "utf8")).benchmarks;
    const median = (name) => runs.find((r) => r.run_name === name && r.aggregate_name === "median").real_time;
    const [poll, floor] = [median("BM_MonitoringStateWarm"), median("BM_ProcFloor")];
    console.log(["monitoring_state, warm caches (median of 5)", `${poll.toFixed(3)} ms`,
      `${floor.toFixed(3)} ms (/proc read once)`, `<= 1.5x floor (${(poll / floor).toFixed(2)}x)`].join("\t"));
  ' >>"$rows"

# The interface's bundle as the dev build embedded it.
for kind in js css; do
  file=$(ls -S ui/dist/assets/*."$kind" | head -1)
  bytes=$(stat -c %s "$file")
  case $kind in js) name="script bundle"; target="<= 220 kB" ;; css) name="style sheet"; target="<= 40 kB" ;; esac
  printf '%s\t%s\t%s\t%s\n' "$name ($(basename "$file"))" "$(awk -v b="$bytes" 'BEGIN{printf "%.1f kB", b/1000}')" "-" \
    "$target" >>"$rows"
done

node bench/startup.mjs "$runs" "$idle" >>"$rows"
# What WebKit's own timeline says one figure's change lays out and paints.
node bench/paint_rects.mjs >>"$rows"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
{
  printf 'figure\tthis program\treference\ttarget\n'
  cat "$rows"
} | column -t -s $'\t'

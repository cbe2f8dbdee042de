#!/usr/bin/env bash
# Fails on any C++ formatting difference (clang-format) or clang-tidy finding.
# Needs a configured build tree for clang-tidy's compile commands (default: build/dev).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/source-layout.sh
build_dir="${1:-build/dev}"

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^ui/')
clang-format --dry-run --Werror "${sources[@]}"
echo "check-format: ${#sources[@]} C++ files formatted"

if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "check-format: no $build_dir/compile_commands.json (configure that build first)" >&2
  exit 1
fi
# Only our translation units that this system builds (the layout's layers
# and the folders above them, without the Windows files, which the Windows
# build compiles); generated files and tests' fixtures follow their generators.
folders=$(layout_values layers)\ $(layout_values above)
windows=$(layout_values windows)
mapfile -t units < <(git ls-files '*.cpp' | grep -E "^(${folders// /|})/" \
  | grep -vE "_(${windows// /|})(_$(layout_values entry))?\.cpp$|^tests/windows/|^tests/fuzz/")
# Findings in our headers count too (the layers' and the tools'); this
# overrides .clang-tidy's own filter, which editors read.
layers=$(layout_values layers)
header_filter="^(.*/)?(${layers// /|}|tools)/"
run-clang-tidy -quiet -p "$build_dir" -j "${NEROVA_JOBS:-$(nproc)}" -header-filter="$header_filter" "${units[@]/#/$PWD/}" \
  > "$build_dir/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build_dir/clang-tidy.log" | sort -u >&2
  echo "check-format: clang-tidy found the problems above (full log: $build_dir/clang-tidy.log)" >&2
  exit 1
}
echo "check-format: clang-tidy clean on ${#units[@]} translation units"

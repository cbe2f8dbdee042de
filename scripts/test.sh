#!/usr/bin/env bash
# Builds everything and runs every test: C++ (plain and under sanitizers),
# the interface's tests, the end-to-end tests in the real window and in
# Chromium, and the Windows half cross-built and tested under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/compiler-cache.sh

jobs=$(nproc)

echo "== layers"
bash scripts/check-layers.sh

echo "== build (dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"

echo "== C++ format and clang-tidy"
bash scripts/check-format.sh build/dev

echo "== build (asan + ubsan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

echo "== interface tests"
(cd ui && npm run lint && npm run format:check && npx vitest run && node --test scripts/)

echo "== C++ tests under sanitizers"
ctest --preset asan -j "$jobs"

echo "== C++ and end-to-end tests"
ctest --preset dev -j "$jobs"

echo "== release package"
NEROVA_JOBS="$jobs" bash scripts/package-release.sh

echo "== fuzzing"
NEROVA_JOBS="$jobs" bash scripts/fuzz.sh

NEROVA_JOBS="$jobs" bash scripts/test-windows.sh

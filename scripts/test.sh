#!/usr/bin/env bash
# Builds everything and runs every test: the checks of the sources, C++
# (the GoogleTest programs under the sanitizers, clang-format and
# clang-tidy), the interface's lint and tests, the end-to-end tests in the
# real window and in Chromium, the release package, the fuzz targets, and
# the Windows half cross-built and tested under wine. Prints each step's
# time, and all of them at the end. NEROVA_JOBS caps the parallel jobs
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
trap steps_summary EXIT

jobs=${NEROVA_JOBS:-$(nproc)}
export NEROVA_JOBS=$jobs

# What the builds need first; the tests' own packages install meanwhile.
step "setup: build packages, npm ci" bash scripts/setup.sh build
step_background "setup: test packages" env NEROVA_APT_FRESH=1 bash scripts/setup.sh tests

source scripts/compiler-cache.sh
configure_dev() { cmake --preset dev >/dev/null; }
# Each GoogleTest program runs in a few processes, not one per test.
build_asan() {
  cmake --preset asan -DNEROVA_GTEST_SHARDS=$((2 * jobs)) >/dev/null
  cmake --build --preset asan -j "$jobs"
}
interface_tests() {
  cd ui
  npm run lint
  npm run format:check
  npm test
}

step "configure (dev)" configure_dev
# The layers, the source rule and the generators: nothing built is needed.
step "source checks" ctest --preset dev -L static -j "$jobs"
# The programs the dev tree's tests run; the GoogleTest programs run under
# the sanitizers, built once there.
step "build (dev)" cmake --build --preset dev -j "$jobs" --target nerova_programs_under_test
step "build (asan + ubsan)" build_asan
step_wait "setup: test packages"
# clang-tidy takes the processor time the tests leave while they wait on
# programs, browsers and buses.
step_background --lowest "C++ format and clang-tidy" bash scripts/check-format.sh build/dev
step "interface lint and tests" interface_tests
step "C++ tests under sanitizers" ctest --preset asan -j "$jobs"
step "dev tests (end-to-end among them)" ctest --preset dev -j "$jobs" -LE '^(gtest|static)$'
step_wait "C++ format and clang-tidy"
step "release package" bash scripts/package-release.sh
step "fuzzing" bash scripts/fuzz.sh
step "Windows" bash scripts/test-windows.sh

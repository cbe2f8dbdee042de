#!/usr/bin/env bash
# The Windows half: cross-builds it with mingw-w64 and runs its tests under
# wine, in a fresh wine prefix for this run, with one persistent wineserver
# during the tests and a virtual display for the task dialog. It embeds the
# interface the dev tree built, building it there only when it is missing
# or out of date. Arguments go to ctest (`-R Keeper`, `-L unit`). The unit
# tests run as a few shards, each one wine process (NEROVA_GTEST_SHARDS=0:
# one process per test, each test by its name).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
source scripts/steps.sh
jobs=${NEROVA_JOBS:-$(nproc)}

# The WebView2 SDK; without dotnet this says what is missing and stops.
bash scripts/restore-webview2-sdk.sh

# The dev tree's interface: a configured tree is only brought up to date
# (nothing to do right after scripts/test.sh built it).
interface() {
  [ -f build/dev/build.ninja ] || cmake --preset dev >/dev/null
  cmake --build build/dev --target nerova_embedded_assets -j "$jobs"
}

build() {
  cmake --preset windows -DNEROVA_UI_DIST="$PWD/ui/dist" -DNEROVA_GTEST_SHARDS="${NEROVA_GTEST_SHARDS:-$((2 * jobs))}" >/dev/null
  cmake --build --preset windows -j "$jobs"
}

export WINEPREFIX="$PWD/build/windows/wineprefix-$$"
export WINEDEBUG=-all
# No Mono or Gecko installer: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  steps_summary
}
trap cleanup EXIT

# The server and wine's own background programs start here, away from the
# tests' pipes: a background program holding a test's output pipe would keep
# its reader waiting.
prefix() {
  rm -rf build/windows/wineprefix-*
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wineboot -i </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f </dev/null >/dev/null 2>&1
}

step "interface (dev tree)" interface
# wineboot mostly waits: the prefix is made while the compiler runs.
step_background "wine prefix" prefix
step "build (windows, mingw-w64)" build
step_wait "wine prefix"
step "Windows tests under wine" ctest --preset windows -j "$jobs" "$@"

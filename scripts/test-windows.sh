#!/usr/bin/env bash
# The Windows half: cross-builds it with mingw-w64 and runs its tests under
# wine, in a fresh wine prefix for this run, with one persistent wineserver
# during the tests and a virtual display for the task dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
jobs=${NEROVA_JOBS:-$(nproc)}

# The WebView2 SDK; without dotnet this says what is missing and stops.
bash scripts/restore-webview2-sdk.sh

# The interface is built once, by the dev build (nothing to do after it);
# the Windows build embeds the same files.
echo "== interface (dev build)"
cmake --preset dev >/dev/null
cmake --build --preset dev --target nerova_embedded_assets -j "$jobs"

echo "== build (windows, mingw-w64)"
cmake --preset windows -DNEROVA_UI_DIST="$PWD/ui/dist" >/dev/null
cmake --build --preset windows -j "$jobs"

echo "== Windows tests under wine"
rm -rf build/windows/wineprefix-*
export WINEPREFIX="$PWD/build/windows/wineprefix-$$"
export WINEDEBUG=-all
# No Mono or Gecko installer: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# The server and wine's own background programs start here, away from the
# tests' pipes: a background program holding a test's output pipe would keep
# its reader waiting.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f </dev/null >/dev/null 2>&1
# Arguments go to ctest: `bash scripts/test-windows.sh -R Keeper` runs only those.
ctest --preset windows -j "$jobs" "$@"

#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages, npm packages).
# Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbrotli-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver libdbus-1-dev
  xvfb xauth imagemagick fonts-inter fonts-dejavu-core
  nodejs chromium chromium-driver
  g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev lintian xdotool
  clang-format clang-tidy clang lld libclang-rt-14-dev
)
if [ -f scripts/packages-extra.txt ]; then
  while read -r extra; do [ -n "$extra" ] && packages+=("$extra"); done < scripts/packages-extra.txt
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The interface's packages, exactly as locked.
if [ ! -f ui/node_modules/.package-lock.json ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; then
  (cd ui && npm ci --no-audit --no-fund)
fi

mkdir -p "${XDG_CACHE_HOME:-$HOME/.cache}"

# The WebView2 SDK for the Windows build (dotnet; without it only the Windows
# build is out of reach, which scripts/test-windows.sh then says).
bash scripts/restore-webview2-sdk.sh || true

#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages, npm packages,
# the WebView2 SDK). Safe to run again: it only installs what is missing.
#   setup.sh         everything; npm ci runs while the tests' packages install
#   setup.sh build   what building the program needs, and npm ci
#   setup.sh tests   what only the tests and the other builds need
# NEROVA_APT_FRESH=1 skips apt-get update (a run just before made it).
set -euo pipefail
cd "$(dirname "$0")/.."
group=${1:-all}

build_packages=(
  cmake g++ ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbrotli-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libdbus-1-dev
  nodejs
)
test_packages=(
  webkit2gtk-driver xvfb xauth imagemagick fonts-inter fonts-dejavu-core
  chromium chromium-driver
  g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev lintian xdotool
  clang-format clang-tidy clang lld libclang-rt-14-dev
)
if [ -f scripts/packages-extra.txt ]; then
  while read -r extra; do [ -n "$extra" ] && test_packages+=("$extra"); done < scripts/packages-extra.txt
fi

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# Once, when any package of the named ones is missing.
apt_update() {
  [ "${NEROVA_APT_FRESH:-}" != 1 ] || return 0
  [ -n "$(missing_of "$@")" ] || return 0
  $sudo_cmd apt-get update -qq
  NEROVA_APT_FRESH=1
}

apt_install() {
  local missing
  mapfile -t missing < <(missing_of "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "setup: installing ${missing[*]}"
  apt_update "${missing[@]}"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The interface's packages, exactly as locked.
npm_ci() {
  if [ ! -f ui/node_modules/.package-lock.json ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; then
    (cd ui && npm ci --no-audit --no-fund)
  fi
}

# The WebView2 SDK for the Windows build (dotnet; without it only the Windows
# build is out of reach, which scripts/test-windows.sh then says).
webview2_sdk() { bash scripts/restore-webview2-sdk.sh || true; }

mkdir -p "${XDG_CACHE_HOME:-$HOME/.cache}"
case $group in
  build)
    # The update serves the tests' packages too (setup.sh tests after this
    # one is given NEROVA_APT_FRESH=1).
    apt_update "${build_packages[@]}" "${test_packages[@]}"
    apt_install "${build_packages[@]}"
    npm_ci
    ;;
  tests)
    apt_install "${test_packages[@]}"
    webview2_sdk
    ;;
  all)
    apt_update "${build_packages[@]}" "${test_packages[@]}"
    apt_install "${build_packages[@]}"
    # npm fetches while dpkg unpacks: one waits on the network, the other on the disk.
    npm_ci &
    npm_pid=$!
    apt_install "${test_packages[@]}"
    wait "$npm_pid"
    webview2_sdk
    ;;
  *)
    echo "setup: build, tests or nothing, not $group" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The Debian package players get, made and tried as they would get it: the
# release preset's programs (no tests), cpack, lintian (an error fails),
# then, as root, installed with dpkg, started under Xvfb until its page has
# booted, and removed. Prints each phase's time.
#   bash scripts/package-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
source scripts/steps.sh
trap steps_summary EXIT
jobs=${NEROVA_JOBS:-$(nproc)}
tree=build/release
out=$tree/package
package=nerova-frameforge

# The interface the dev build made is embedded as it is: node runs once.
# Only what the package holds is built. The probe pings loopback unless
# NEROVA_RELEASE_PROBE_ADDRESS names the address players' packages ping.
build() {
  [ -f ui/dist/index.html ] || { echo "release package: ui/dist is missing, build the dev tree first" >&2; exit 1; }
  cmake --preset release -DNEROVA_UI_DIST="$PWD/ui/dist" \
    -DNEROVA_RELEASE_PROBE_ADDRESS="${NEROVA_RELEASE_PROBE_ADDRESS:-127.0.0.1}" >/dev/null
  cmake --build --preset release -j "$jobs" --target nerova_frameforge nerova_keeper
}

make_and_check() {
  rm -rf "$out"
  mkdir -p "$out"
  cpack --config "$tree/CPackConfig.cmake" -B "$out" >/dev/null
  local deb
  deb=$(ls "$out"/${package}_*_amd64.deb)
  sh tests/integration/package_deb.sh "$deb"
  echo "release package: $(du -h "$deb" | cut -f1) $(basename "$deb")"
  # Errors fail; warnings would be printed (none are expected).
  lintian --fail-on error --tag-display-limit 0 "$deb"
}

install_boot_remove() {
  local deb log session_log booted=0
  # Globals: the EXIT trap reads them after this function returned.
  installed=0
  deb=$(ls "$out"/${package}_*_amd64.deb)
  home=$(mktemp -d)
  trap 'if [ "$installed" -eq 1 ]; then dpkg -r "$package" >/dev/null || true; fi; rm -rf "$home"' EXIT
  dpkg -i "$deb" >/dev/null
  installed=1

  # A home of its own, no session of the user's, and no network: inside a
  # network namespace of its own the release probe's public address is
  # unreachable, so nothing leaves the machine.
  log=$home/stderr.log
  session_log=$home/session.log
  unshare --net env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_CONFIG_HOME="$home/config" WEBKIT_DISABLE_DMABUF_RENDERER=1 NEROVA_REPORT_BOOT=1 LOG="$log" \
    xvfb-run -a dbus-run-session -- sh -c '
      /usr/bin/nerova-frameforge 2>"$LOG" &
      pid=$!
      tries=0
      while [ $tries -lt 240 ]; do
        if grep -q " report: boot at " "$LOG"; then kill $pid; wait $pid || true; exit 0; fi
        kill -0 $pid 2>/dev/null || { wait $pid; exit 1; }
        sleep 0.5
        tries=$((tries + 1))
      done
      kill $pid; wait $pid || true; exit 1' 2>"$session_log" && booted=1
  if [ "$booted" -ne 1 ]; then
    echo "release package: the installed program's page did not boot; its standard error, then the session's:" >&2
    cat "$log" "$session_log" >&2
    exit 1
  fi
  echo "release package: installed, $(grep -o 'report: boot at .*' "$log")"

  dpkg -r "$package" >/dev/null
  installed=0
  [ ! -e /usr/bin/nerova-frameforge ] || { echo "release package: dpkg -r left /usr/bin/nerova-frameforge" >&2; exit 1; }
}

step "release build" build
step "cpack and lintian" make_and_check
if [ "$(id -u)" -ne 0 ]; then
  echo "release package: not root, so not installed nor started (the CI machine runs this as root)"
  exit 0
fi
step "install, boot and removal" install_boot_remove

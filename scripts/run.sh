#!/usr/bin/env bash
# Builds the program and opens its window (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/compiler-cache.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/dev/app/nerova_frameforge
else
  echo "run: no display, starting under Xvfb (1920x1080)"
  # Xvfb has no GPU buffers to share: without this the web view never paints.
  export WEBKIT_DISABLE_DMABUF_RENDERER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ./build/dev/app/nerova_frameforge
fi

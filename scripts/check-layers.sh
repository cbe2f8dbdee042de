#!/usr/bin/env bash
# Fails when an include runs upward through the layers
#   base < assets < bridge < monitoring < journal < boost < optimizations < undo
#   < integration < keeper < app
# or when base/ includes anything of ours outside base/. A folder's
# subfolders are part of its layer (app/gtk/ and app/webview2/ are app/).
# tools/, tests/ and bench/ sit above everything and may include anything.
# Usage: check-layers.sh [ROOT]   (ROOT defaults to the repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

layers=(base assets bridge monitoring journal boost optimizations undo integration keeper app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
for top in tools tests bench; do rank[$top]=${#layers[@]}; done

offences=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  while IFS= read -r hit; do
    # hit: FILE:LINE:#include "PATH"
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    path=$(sed -E 's/^[^"]*"([^"]+)".*$/\1/' <<<"${rest#*:}")
    target=${path%%/*}
    if [ "$layer" = base ]; then
      [ "$target" = base ] && [ "$path" != "$target" ] && continue
      echo "$file:$line: base/ includes \"$path\", which is not in base/"
      offences=$((offences + 1))
    elif [ -n "${rank[$target]:-}" ] && [ "$path" != "$target" ] && [ "${rank[$target]}" -gt "${rank[$layer]}" ]; then
      echo "$file:$line: $layer/ includes \"$path\" from the higher $target/"
      offences=$((offences + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$layer" --include='*.h' --include='*.cpp' || true)
done

if [ "$offences" -gt 0 ]; then
  echo "check-layers: $offences include(s) run upward" >&2
  exit 1
fi
echo "check-layers: every include runs downward"

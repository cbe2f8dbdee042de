#!/usr/bin/env bash
# Fails when an include runs upward through the layers of
# cmake/source-layout.txt, or when the ground layer (base/) includes anything
# of ours outside itself. A folder's subfolders are part of its layer
# (app/gtk/ is app/). The folders listed above the layers (tools/, tests/,
# bench/) may include anything.
# Usage: check-layers.sh [ROOT]   (ROOT defaults to the repository;
# NEROVA_SOURCE_LAYOUT names another layout file)
set -euo pipefail
source "$(dirname "$0")/source-layout.sh"
read -ra layers <<<"$(layout_values layers)"
read -ra above <<<"$(layout_values above)"
root=${1:-"$(dirname "$0")/.."}
cd "$root"

ground=${layers[0]}
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
for top in "${above[@]}"; do rank[$top]=${#layers[@]}; done

offences=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  while IFS= read -r hit; do
    # hit: FILE:LINE:#include "PATH"
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    [[ ${rest#*:} =~ \"([^\"]+)\" ]] || continue
    path=${BASH_REMATCH[1]}
    target=${path%%/*}
    if [ "$layer" = "$ground" ]; then
      [ "$target" = "$ground" ] && [ "$path" != "$target" ] && continue
      echo "$file:$line: $ground/ includes \"$path\", which is not in $ground/"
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

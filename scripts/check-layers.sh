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

# Inside the keeper, the daemon and the window's client are cut apart: each
# includes keeper/common/ (built into both) and never the other, common/
# includes neither, and the window (app/) reaches the keeper through its
# client only.
keeper_offences=0
for folder in keeper/common keeper/client keeper/daemon app; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    path=$(sed -E 's/^[^"]*"([^"]+)".*$/\1/' <<<"${rest#*:}")
    [[ $path =~ ^keeper/(common|client|daemon)/ ]] || continue
    case "$folder:${BASH_REMATCH[1]}" in
      keeper/common:client | keeper/common:daemon | keeper/client:daemon | keeper/daemon:client)
        echo "$file:$line: $folder/ includes \"$path\": the daemon and its client share keeper/common/ only" ;;
      app:daemon)
        echo "$file:$line: app/ includes \"$path\": the window reaches the keeper through keeper/client/" ;;
      *) continue ;;
    esac
    keeper_offences=$((keeper_offences + 1))
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"keeper/' "$folder" --include='*.h' --include='*.cpp' || true)
done
if [ "$keeper_offences" -gt 0 ]; then
  echo "check-layers: $keeper_offences include(s) cross between the keeper's daemon and its client" >&2
  [ "$offences" -gt 0 ] || exit 1
fi

if [ "$offences" -gt 0 ]; then
  echo "check-layers: $offences include(s) run upward" >&2
  exit 1
fi
echo "check-layers: every include runs downward"

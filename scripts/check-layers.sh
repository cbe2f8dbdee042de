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

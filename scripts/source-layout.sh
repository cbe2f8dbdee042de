# Sourced by the source checks: reads one key of cmake/source-layout.txt.
#   layout_values layers   ->  base assets bridge …
# NEROVA_SOURCE_LAYOUT names another layout file (the checks' own tests).
nerova_source_layout=${NEROVA_SOURCE_LAYOUT:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/source-layout.txt"}

layout_values() {
  local values
  values=$(sed -n "s/^$1:[[:space:]]*//p" "$nerova_source_layout")
  if [ -z "$values" ]; then
    echo "no \"$1:\" line in $nerova_source_layout" >&2
    return 1
  fi
  echo "$values"
}

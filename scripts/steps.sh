# Sourced by the test scripts: runs named steps and prints how long each
# took; the outermost script prints every step at the end with the total.
#   step "build (dev)" cmake --build --preset dev
#   steps_summary            (in the outermost script's EXIT trap)
# A script started by a step adds its own steps to the outermost one's list
# (NEROVA_STEPS_FILE), indented under the step that started it.

if [ -z "${NEROVA_STEPS_FILE:-}" ]; then
  NEROVA_STEPS_FILE=$(mktemp)
  NEROVA_STEPS_DEPTH=0
  export NEROVA_STEPS_FILE NEROVA_STEPS_DEPTH
  nerova_steps_owner=1
  nerova_steps_started=$(date +%s)
fi

steps_minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

# Runs the command with errexit in a subshell of its own, so a failing line
# inside a function stops it, records its time and status, and returns it.
step() {
  local name=$1 depth=$NEROVA_STEPS_DEPTH started status seconds
  shift
  started=$(date +%s%N)
  echo "== $name"
  set +e
  (
    set -e
    NEROVA_STEPS_DEPTH=$((depth + 1))
    "$@"
  )
  status=$?
  set -e
  seconds=$((($(date +%s%N) - started) / 1000000000))
  printf '%s\t%s\t%s\t%s\t%s\n' "$started" "$depth" "$name" "$seconds" "$status" >>"$NEROVA_STEPS_FILE"
  if [ "$status" -eq 0 ]; then
    echo "== $name: $(steps_minutes "$seconds")"
  else
    echo "== $name: FAILED (status $status) after $(steps_minutes "$seconds")"
  fi
  return "$status"
}

# Every step in the order they started, nested ones indented, and the total.
steps_summary() {
  [ -n "${nerova_steps_owner:-}" ] || return 0
  local total=$(($(date +%s) - nerova_steps_started))
  echo
  echo "== steps"
  sort -n "$NEROVA_STEPS_FILE" | while IFS=$'\t' read -r _ depth name seconds status; do
    local label mark=""
    label="$(printf '%*s' $((depth * 2)) '')$name"
    [ "$status" -eq 0 ] || mark="  FAILED"
    printf '  %-46s %5d s  %s%s\n' "$label" "$seconds" "$(steps_minutes "$seconds")" "$mark"
  done
  printf '  %-46s %5d s  %s\n' "total" "$total" "$(steps_minutes "$total")"
  rm -f "$NEROVA_STEPS_FILE"
}

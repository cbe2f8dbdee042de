# Sourced by the test scripts: runs named steps and prints how long each
# took and the processor time its processes used (beside the wall time, it
# tells a step that computes from one that waits); the outermost script
# prints every step at the end with the total.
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

# The processor seconds of the processes this shell waited for, from the
# second line of `times` ("1m2.345s 0m5.000s": user, then system).
steps_cpu_seconds() {
  local user system
  # Into a file: in a pipe, `times` would run in a fresh process.
  times >"$1.times"
  read -r user system < <(sed -n 2p "$1.times")
  rm -f "$1.times"
  awk -v u="$user" -v s="$system" 'function sec(t) { split(t, p, "m"); return p[1] * 60 + p[2] }
    BEGIN { printf "%d\n", sec(u) + sec(s) }'
}

# Runs the command with errexit in a subshell of its own, so a failing line
# inside a function stops it, records its times and status, and returns it.
# Its locals are step_*: the command sees them, and must find its own names.
step() {
  local step_name=$1 step_depth=$NEROVA_STEPS_DEPTH step_started step_status step_seconds step_cpu_file step_cpu
  shift
  step_cpu_file=$(mktemp)
  step_started=$(date +%s%N)
  echo "== $step_name"
  set +e
  (
    set -e
    NEROVA_STEPS_DEPTH=$((step_depth + 1))
    "$@"
    steps_cpu_seconds "$step_cpu_file" >"$step_cpu_file"
  )
  step_status=$?
  set -e
  step_seconds=$((($(date +%s%N) - step_started) / 1000000000))
  step_cpu=$(cat "$step_cpu_file")
  rm -f "$step_cpu_file"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$step_started" "$step_depth" "$step_name" "$step_seconds" "${step_cpu:--}" \
    "$step_status" >>"$NEROVA_STEPS_FILE"
  if [ "$step_status" -eq 0 ]; then
    echo "== $step_name: $(steps_minutes "$step_seconds") (processor: $(steps_minutes "${step_cpu:-0}"))"
  else
    echo "== $step_name: FAILED (status $step_status) after $(steps_minutes "$step_seconds")"
  fi
  return "$step_status"
}

# step_background [--lowest] NAME COMMAND…: starts the step behind the
# others, its output kept for later. --lowest runs it at the lowest
# priority, so that it takes only the processor time the steps in front
# leave. step_wait NAME then waits for it, prints its output and fails as
# it failed; the time of that wait is a step of its own.
declare -A nerova_steps_background
step_background() {
  local step_nice=0 step_dir
  if [ "$1" = --lowest ]; then
    step_nice=19
    shift
  fi
  step_dir=$(mktemp -d)
  nerova_steps_background[$1]=$step_dir
  # Its status from a trap: a step called as a condition would run its
  # command with errexit ignored.
  (
    renice -n "$step_nice" -p "$BASHPID" >/dev/null
    trap 'echo $? >"$step_dir/status"' EXIT
    step "$@" >"$step_dir/log" 2>&1
  ) &
}

steps_wait_for() {
  while [ ! -f "$1/status" ]; do sleep 1; done
  cat "$1/log"
  return "$(cat "$1/status")"
}

step_wait() { step "$1 (rest of the wait)" steps_wait_for "${nerova_steps_background[$1]}"; }

# Every step in the order they started, nested ones indented, and the total.
steps_summary() {
  [ -n "${nerova_steps_owner:-}" ] || return 0
  local total=$(($(date +%s) - nerova_steps_started))
  echo
  printf '== steps %42s %14s %14s\n' "" "time" "processor"
  sort -n "$NEROVA_STEPS_FILE" | while IFS=$'\t' read -r _ depth name seconds cpu status; do
    local label mark="" cpu_text="-"
    label="$(printf '%*s' $((depth * 2)) '')$name"
    [ "$status" -eq 0 ] || mark="  FAILED"
    [ "$cpu" = "-" ] || cpu_text=$(steps_minutes "$cpu")
    printf '  %-48s %14s %14s%s\n' "$label" "$(steps_minutes "$seconds")" "$cpu_text" "$mark"
  done
  printf '  %-48s %14s\n' "total" "$(steps_minutes "$total")"
  rm -f "$NEROVA_STEPS_FILE"
}

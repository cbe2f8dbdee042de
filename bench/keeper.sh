#!/usr/bin/env bash
# The boost keeper beside gamemoded, in one run, while each waits for a game:
# memory (PSS, private), wakeups (context switches) per minute and CPU ticks,
# then the time from the game's end to the plan given back. The keeper runs
# the Windows boost against the fake powercfg (no bus needed); gamemoded runs
# on a private session bus with one registered game. Figures, not checks.
# The keeper sees no window, so its latency is the same whatever the
# window's state; the window's own journeys are in tests/e2e/keeper.test.mjs.
#
#   bash bench/keeper.sh [seconds of waiting, 600 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}

cmake --build --preset dev -j2 --target nerova_keeper nerova_devtool >/dev/null
keeper_binary=$PWD/build/dev/app/nerova_keeper
devtool=$PWD/build/dev/tools/nerova_devtool

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run"
mkdir "$work/bin"
ln -s "$PWD/tests/fixtures/fake-programs/fake-windows-program" "$work/bin/powercfg"
ln -s "$PWD/tests/fixtures/fake-programs/fake-windows-program" "$work/bin/powershell"
plan=381b4222-f694-41f0-9685-ff5bb260df2e
export XDG_RUNTIME_DIR=$work/run PATH="$work/bin:$PATH" NEROVA_FAKE_LOG=$work/calls.log
export NEROVA_FAKE_STDOUT_POWERCFG="Power Scheme GUID: $plan  (Balanced)"

# gamemoded on a bus of its own, holding one game.
read -r bus_address bus_pid < <(dbus-daemon --config-file=tests/fixtures/dbus/private-bus.conf --fork \
  --print-address=1 --print-pid=1 | paste -sd' ')
pids+=("$bus_pid")
DBUS_SESSION_BUS_ADDRESS=$bus_address gamemoded >/dev/null 2>&1 &
gamemoded_pid=$!
pids+=("$gamemoded_pid")
sleep 1
sleep 3600 &
reference_game=$!
pids+=("$reference_game")
DBUS_SESSION_BUS_ADDRESS=$bus_address gdbus call --session --dest com.feralinteractive.GameMode \
  --object-path /com/feralinteractive/GameMode --method com.feralinteractive.GameMode.RegisterGame \
  "$reference_game" >/dev/null

# The keeper, started by a boost of a game named like one.
cp /bin/sleep "$work/cs2.exe"
"$work/cs2.exe" 3600 &
game=$!
pids+=("$game")
printf '%s\n' '{"id":1,"command":"apply_game_profile","args":{"processName":"cs2.exe","safeMode":false,"autoRestore":true}}' |
  "$devtool" session --windows-backends >/dev/null
keeper_pid=""
for entry in /proc/[0-9]*; do
  if [ "$(readlink "$entry/exe" 2>/dev/null)" = "$keeper_binary" ] &&
     tr '\0' '\n' <"$entry/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$work/run"; then
    keeper_pid=${entry#/proc/}
  fi
done
[ -n "$keeper_pid" ] || { echo "no keeper holds the boost" >&2; exit 1; }

memory() { awk '/^Pss:/ {pss=$2} /^Private_(Clean|Dirty):/ {private+=$2} END {printf "%d\t%d", pss, private}' "/proc/$1/smaps_rollup"; }
# Every thread's, not only the first one's.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {n+=$2} END {print n}'; }
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

declare -A first_switches first_ticks
for name in keeper gamemoded; do
  pid=$([ $name = keeper ] && echo "$keeper_pid" || echo "$gamemoded_pid")
  first_switches[$name]=$(switches "$pid")
  first_ticks[$name]=$(ticks "$pid")
done
sleep "$seconds"

printf 'while waiting %ss for a game\tPSS kB\tprivate kB\twakeups/min\tCPU ticks\n' "$seconds"
for name in gamemoded keeper; do
  pid=$([ $name = keeper ] && echo "$keeper_pid" || echo "$gamemoded_pid")
  woke=$(( $(switches "$pid") - ${first_switches[$name]} ))
  printf '%s\t%s\t%s\t%s\n' "$name" "$(memory "$pid")" "$(awk -v w="$woke" -v s="$seconds" 'BEGIN {printf "%.1f", w * 60 / s}')" \
    "$(( $(ticks "$pid") - ${first_ticks[$name]} ))"
done

# The game ends: how long until the plan is given back.
start=$(date +%s%N)
kill "$game"
while ! tr '\0' ' ' <"$work/calls.log" | grep -q "/setactive $plan"; do sleep 0.005; done
end=$(date +%s%N)
printf 'game end -> plan given back (keeper, any window state)\t%s ms\n' $(( (end - start) / 1000000 ))

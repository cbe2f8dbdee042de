#!/usr/bin/env bash
# The boost keeper beside gamemoded, in one run, while each waits for a game:
# memory (PSS, private, the libraries' share of the PSS), wakeups (context
# switches) per minute and CPU ticks, then the time from the game's end to
# the plan or hold given back. Two keepers wait for the same game: one runs the Windows boost against the fake
# powercfg, the other the Linux boost (a power-profiles-daemon hold on a
# private system bus, the game registered with gamemoded on a private session
# bus). A third keeper watches, with no boost, for a game the player chose
# (the automatic boost); after the wait, that game starts and the time until
# its boost is in place is taken. gamemoded, holding a game of its own too,
# is the reference.
# Figures, not checks.
# The keeper sees no window, so its latency is the same whatever the
# window's state; the window's own journeys are in tests/e2e/keeper.test.mjs.
#
#   bash bench/keeper.sh [seconds of waiting, 600 by default]
#   NEROVA_BENCH_LINUX_KEEPER=build/release/app/nerova_keeper bash bench/keeper.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}

# NEROVA_BENCH_BUILD names a build tree already built (e.g. build/release).
build=${NEROVA_BENCH_BUILD:-}
if [ -z "$build" ]; then
  build=build/dev
  cmake --build --preset dev -j2 --target nerova_keeper nerova_devtool >/dev/null
fi
build=$(realpath "$build")
keeper_binary=$build/app/nerova_keeper
devtool=$build/tools/nerova_devtool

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
# The keeper whose runtime folder is $1.
keeper_in() {
  for entry in /proc/[0-9]*; do
    if [ "$(readlink "$entry/exe" 2>/dev/null)" = "$keeper_binary" ] &&
       tr '\0' '\n' <"$entry/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$1"; then
      echo "${entry#/proc/}"
    fi
  done
}
keeper_pid=$(keeper_in "$work/run")
[ -n "$keeper_pid" ] || { echo "no keeper holds the boost" >&2; exit 1; }

# The Linux boost: a system bus with polkit (granting the hold) and
# power-profiles-daemon, and gamemoded's session bus.
read -r system_address system_pid < <(dbus-daemon --config-file=tests/fixtures/dbus/private-bus.conf --fork \
  --print-address=1 --print-pid=1 | paste -sd' ')
pids+=("$system_pid")
on_system() { DBUS_SYSTEM_BUS_ADDRESS=$system_address "$@"; }
owned() {
  on_system gdbus call --system --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
until_owned() { for _ in $(seq 200); do owned "$1" && return 0; sleep 0.05; done; echo "$1 did not start" >&2; exit 1; }
on_system /usr/bin/python3 -m dbusmock --system --template polkitd >/dev/null 2>&1 &
pids+=($!)
until_owned org.freedesktop.PolicyKit1
on_system gdbus call --system --dest org.freedesktop.PolicyKit1 --object-path /org/freedesktop/PolicyKit1/Authority \
  --method org.freedesktop.DBus.Mock.SetAllowed "['net.hadess.PowerProfiles.hold-profile']" >/dev/null
on_system env POWER_PROFILE_DAEMON_FAKE_DRIVER=1 /usr/libexec/power-profiles-daemon >/dev/null 2>&1 &
pids+=($!)
until_owned net.hadess.PowerProfiles
# The Linux keeper is started by hand and asked over its socket, so that the
# release build's keeper (NEROVA_BENCH_LINUX_KEEPER) can be measured too.
linux_keeper_binary=${NEROVA_BENCH_LINUX_KEEPER:-$keeper_binary}
mkdir -m 700 "$work/run-linux"
env XDG_RUNTIME_DIR="$work/run-linux" DBUS_SESSION_BUS_ADDRESS="$bus_address" DBUS_SYSTEM_BUS_ADDRESS="$system_address" \
  "$linux_keeper_binary" >/dev/null 2>&1 &
linux_keeper_pid=$!
pids+=("$linux_keeper_pid")
socket=$work/run-linux/nerova-frameforge/keeper.sock
for _ in $(seq 200); do [ -S "$socket" ] && break; sleep 0.05; done
answer=$(python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall(b"{\"command\":\"apply\",\"processName\":\"cs2.exe\",\"safeMode\":false,\"autoRestore\":true}\n")
print(s.makefile().readline().strip())' "$socket")
echo "Linux keeper: $answer"
holds() {
  on_system gdbus call --system --dest net.hadess.PowerProfiles --object-path /net/hadess/PowerProfiles \
    --method org.freedesktop.DBus.Properties.Get net.hadess.PowerProfiles ActiveProfileHolds
}
holds | grep -q nerova || { echo "the Linux keeper holds no profile" >&2; exit 1; }

# PSS, private, and the part of the PSS in shared libraries (the program's
# own pages, heap and stacks are the rest).
memory() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {library = $NF ~ /\.so(\.[0-9]+)*$/}
       /^Pss:/ {pss += $2; if (library) shared += $2}
       /^Private_(Clean|Dirty):/ {private += $2}
       END {printf "%d\t%d\t%d", pss, private, shared}' "/proc/$1/smaps"
}
# Every thread's, not only the first one's.
# Each thread's switches, "TID COUNT" a line: a thread that ends takes its
# count with it, so wakeups are counted thread by thread.
switches() {
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/ctxt_switches/ {n+=$2} END {print tid, n}' "$task/status" 2>/dev/null
  done
}
# Switches since `before` (switches' lines) of the threads alive now.
switches_since() {
  awk 'NR == FNR {before[$1] = $2; next} {n += $2 - ($1 in before ? before[$1] : 0)} END {print n + 0}' \
    <(printf '%s\n' "$2") <(switches "$1")
}
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# The watching keeper: started as at login, with one chosen game not running.
mkdir -m 700 "$work/run-watch" "$work/data"
watched=watched$$.exe
printf '{"enabled":true,"games":[{"name":"Watched","exe":"%s","mode":"performance"}]}\n' "$watched" \
  >"$work/data/auto-boost.json"
env XDG_RUNTIME_DIR="$work/run-watch" "$keeper_binary" --watch --windows-backends --journal "$work/data/changes.jsonl" \
  >/dev/null 2>&1 &
watch_keeper_pid=$!
pids+=("$watch_keeper_pid")
watch_socket=$work/run-watch/nerova-frameforge/keeper.sock
for _ in $(seq 200); do [ -S "$watch_socket" ] && break; sleep 0.05; done
watch_state() {
  python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall(b"{\"command\":\"state\"}\n")
print(s.makefile().readline().strip())' "$watch_socket"
}
watch_state | grep -q '"watching":\["Watched"\]' || { echo "the watching keeper watches nothing" >&2; exit 1; }

# The threads that served the start (D-Bus calls) rest first.
sleep 15
declare -A pid_of=([gamemoded]=$gamemoded_pid [keeper-windows-boost]=$keeper_pid [keeper-linux-boost]=$linux_keeper_pid
  [keeper-watching]=$watch_keeper_pid)
declare -A first_switches first_ticks
for name in "${!pid_of[@]}"; do
  pid=${pid_of[$name]}
  first_switches[$name]=$(switches "$pid")
  first_ticks[$name]=$(ticks "$pid")
done
sleep "$seconds"

printf 'while waiting %ss for a game\tPSS kB\tprivate kB\tof the PSS, libraries kB\twakeups/min\tCPU ticks (1/%s s)\n' \
  "$seconds" "$(getconf CLK_TCK)"
for name in gamemoded keeper-windows-boost keeper-linux-boost keeper-watching; do
  pid=${pid_of[$name]}
  woke=$(switches_since "$pid" "${first_switches[$name]}")
  printf '%s\t%s\t%s\t%s\n' "$name" "$(memory "$pid")" "$(awk -v w="$woke" -v s="$seconds" 'BEGIN {printf "%.1f", w * 60 / s}')" \
    "$(( $(ticks "$pid") - ${first_ticks[$name]} ))"
done

# The game ends: how long until the plan and the hold are given back.
start=$(date +%s%N)
kill "$game"
plan_back="" hold_back=""
elapsed() { echo $(( ($(date +%s%N) - start) / 1000000 )); }
while [ -z "$plan_back" ] || [ -z "$hold_back" ]; do
  if [ -z "$plan_back" ] && tr '\0' ' ' <"$work/calls.log" | grep -q "/setactive $plan"; then plan_back=$(elapsed); fi
  if [ -z "$hold_back" ] && ! holds | grep -q nerova; then hold_back=$(elapsed); fi
  [ "$(elapsed)" -gt 10000 ] && break
  sleep 0.005
done
printf 'game end -> plan given back (Windows boost, any window state)\t%s ms\n' "${plan_back:-over 10000}"
printf 'game end -> hold given back (Linux boost, any window state)\t%s ms\n' "${hold_back:-over 10000}"

# The chosen game starts: how long until the watching keeper's boost is in
# place (one look every 5 s at most: between 0 and 5 s, by the phase).
cp /bin/sleep "$work/$watched"
start=$(date +%s%N)
"$work/$watched" 3600 &
pids+=($!)
boosted=""
while [ -z "$boosted" ]; do
  watch_state | grep -q '"active":true' && boosted=$(elapsed)
  [ "$(elapsed)" -gt 10000 ] && break
  sleep 0.01
done
printf 'chosen game start -> automatic boost in place (Windows boost)\t%s ms\n' "${boosted:-over 10000}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; keepers: $keeper_binary, $linux_keeper_binary"

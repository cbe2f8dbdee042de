#!/bin/sh
# Runs nerova_devtool as people and scripts do: a real snapshot of this
# machine with its keys in order, and every argument error a caller can make.
tool="$1"
failures=0

# expect STATUS MODE PATTERN ARGS... (MODE: exact line or extended regex)
expect() {
    want_status=$1; mode=$2; pattern=$3; shift 3
    out=$("$tool" "$@")
    status=$?
    if [ "$mode" = exact ]; then
        printf '%s\n' "$out" | grep -Fxq -- "$pattern"; matched=$?
    else
        printf '%s\n' "$out" | grep -Exq -- "$pattern"; matched=$?
    fi
    if [ "$status" -ne "$want_status" ] || [ "$matched" -ne 0 ]; then
        echo "FAIL: $* -> status $status, output: $out"
        failures=$((failures + 1))
    fi
}

number='-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?'
snapshot="\{\"cpu_name\":\".*\",\"cpu_usage\":$number,\"ram_used_gb\":$number,\"ram_total_gb\":$number,\"gpu_name\":\".+\",\"os\":\".+\",\"uptime_minutes\":[0-9]+,\"latency_ms\":([0-9]+|null)\}"

expect 0 regex "\{\"snapshot\":$snapshot,\"running_game\":(null|\{\"name\":\".+\",\"exe\":\".+\",\"pid\":[0-9]+\})\}" \
    call monitoring_state '{"includeSnapshot":true,"includeGame":true}'
expect 0 exact '{"snapshot":null,"running_game":null}' call monitoring_state '{"includeSnapshot":false,"includeGame":false}'
expect 0 regex "$snapshot" call system_snapshot '{"unrelated":[1,2],"includeGame":"x"}'
expect 0 regex 'null|\{"name":".+","exe":".+","pid":[0-9]+\}' call detect_running_game

expect 1 exact '"Command Monitoring_State not found"' call Monitoring_State '{}'
expect 1 exact '"command monitoring_state missing required key includeSnapshot"' call monitoring_state
expect 1 exact '"command monitoring_state missing required key includeGame"' call monitoring_state '{"includeSnapshot":true}'
prefix='"invalid args `includeSnapshot` for command `monitoring_state`: invalid type: '
for case in 'null|unit value' '1|integer `1`' '-3|integer `-3`' '0.5|floating point `0.5`' '2.0|floating point `2.0`' \
            '"true"|string \"true\"' '[true]|sequence' '{"a":true}|map'; do
    value=${case%%|*}
    kind=${case#*|}
    expect 1 exact "$prefix$kind, expected a boolean\"" call monitoring_state "{\"includeSnapshot\":$value,\"includeGame\":true}"
done
expect 1 exact '"invalid args `includeGame` for command `monitoring_state`: invalid type: string \"no\", expected a boolean"' \
    call monitoring_state '{"includeSnapshot":true,"includeGame":"no"}'

expect 0 exact 'apply_game_profile processName:string safeMode:boolean autoRestore?:boolean' commands
expect 0 exact 'restart_app' commands --windows-backends
expect 2 exact '' call monitoring_state '{not json'
expect 2 exact '' frobnicate

[ "$failures" -eq 0 ] && echo "devtool: all answers as expected"
exit "$failures"

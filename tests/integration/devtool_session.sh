#!/bin/bash
# Drives `nerova_devtool session` as the Chromium host and people do: lines
# in, one answer line per call out, matched by id, whatever order they end in.
tool="$1"
fakes="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    local text="$*"
    echo "FAIL: ${text:0:2000}"
    failures=$((failures + 1))
}

number='-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?'
snapshot="\{\"cpu_name\":\".*\",\"cpu_usage\":$number,\"ram_used_gb\":$number,\"ram_total_gb\":$number,\"gpu_name\":\".+\",\"os\":\".+\",\"uptime_minutes\":[0-9]+,\"latency_ms\":([0-9]+|null)\}"

# One call, one line with a real snapshot of this machine.
out=$(printf '%s\n' '{"id":1,"command":"monitoring_state","args":{"includeSnapshot":true,"includeGame":true}}' | "$tool" session)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "snapshot call gave several lines: $out"
printf '%s\n' "$out" | grep -Eqx "\{\"id\":1,\"ok\":true,\"value\":\{\"snapshot\":$snapshot,\"running_game\":(null|\{.+\})\}\}" ||
    fail "snapshot answer: $out"

# A slow picker first, quick calls and bad lines after it, then end of input
# while the picker still runs: everything quick answers first, the picker last.
mkdir "$work/bin"
printf '#!/bin/sh\nsleep 2\n' >"$work/bin/powershell"
chmod +x "$work/bin/powershell"
out=$(printf '%s\n' \
    '{"id":1,"command":"pick_game_exe"}' \
    '{"id":2,"command":"monitoring_state","args":{"includeSnapshot":false,"includeGame":false}}' \
    'not json' \
    '["id",5]' \
    '{"id":"x"}' \
    '{"id":3,"command":"nope","args":{}}' \
    '{"id":4,"get":"/settings"}' |
    PATH="$work/bin:$PATH" "$tool" session --windows-backends)
expect_line() {
    printf '%s\n' "$out" | grep -Eqx -- "$1" || fail "no line $1 in: $out"
}
expect_line '\{"id":2,"ok":true,"value":\{"snapshot":null,"running_game":null\}\}'
[ "$(printf '%s\n' "$out" | grep -Ec '^\{"id":null,"ok":false,"error":".+"\}$')" -eq 2 ] || fail "two bad lines, two refusals: $out"
expect_line '\{"id":"x","ok":false,"error":".+"\}'
expect_line '\{"id":3,"ok":false,"error":"Command nope not found"\}'
if [ "${3:-embedded}" = none ]; then
    expect_line '\{"id":4,"ok":false,"error":"this build has no embedded interface files"\}'
else
    expect_line '\{"id":4,"ok":true,"value":\{"status":200,"contentType":"text/html","headers":\{.*\},"body":"[A-Za-z0-9+/=]+"\}\}'
fi
[ "$(printf '%s\n' "$out" | wc -l)" -eq 7 ] || fail "seven lines, one per line read: $out"
printf '%s\n' "$out" | tail -n 1 | grep -Eqx '\{"id":1,"ok":true,"value":.+\}' || fail "the slow picker answers last: $out"

# A line nesting 20,000 arrays is refused before any parse, and the session
# reads on.
deep="$(printf '%*s' 20000 '' | tr ' ' '[')$(printf '%*s' 20000 '' | tr ' ' ']')"
out=$(printf '%s\n' "$deep" '{"id":2,"command":"monitoring_state","args":{"includeSnapshot":false,"includeGame":false}}' |
    "$tool" session)
status=$?
[ "$status" -eq 0 ] || fail "the session ended with status $status after a deep line"
[ "$(printf '%s\n' "$out" | head -n 1)" = '{"id":null,"ok":false,"error":"la ligne imbrique plus de 64 niveaux"}' ] ||
    fail "deep line: $out"
printf '%s\n' "$out" | grep -Eqx '\{"id":2,"ok":true,"value":\{"snapshot":null,"running_game":null\}\}' ||
    fail "no answer after the deep line: $out"

# A boost then a restore in one session restores the plan the boost
# captured, not the default one (the session's keeper, in a runtime folder
# of the test's own, holds it between the two).
mkdir -m 700 "$work/run"
coproc SESSION {
    PATH="$fakes:$PATH" NEROVA_FAKE_LOG="$work/log" XDG_RUNTIME_DIR="$work/run" \
        NEROVA_FAKE_STDOUT_POWERCFG='Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)' \
        "$tool" session --windows-backends
}
ask() {
    printf '%s\n' "$1" >&"${SESSION[1]}"
    IFS= read -r -t 20 answer <&"${SESSION[0]}" || answer="(no answer)"
}
ask '{"id":1,"command":"apply_game_profile","args":{"processName":"cs2.exe","safeMode":false,"autoRestore":true}}'
[[ $answer == '{"id":1,"ok":true,'* ]] || fail "boost: $answer"
ask '{"id":2,"command":"restore_windows_profile"}'
[[ $answer == '{"id":2,"ok":true,'* ]] || fail "restore: $answer"
exec {SESSION[1]}>&-
wait "$SESSION_PID" || fail "session ended with status $?"
tr '\0' ' ' <"$work/log" | grep -q '/setactive 381b4222-f694-41f0-9685-ff5bb260df2e' ||
    fail "restore did not use the captured plan: $(tr '\0' ' ' <"$work/log")"

# A tool the user keeps open never holds up a poll: with Task Manager open
# (a fake that stays 60 s), monitoring still answers while it runs.
mkdir "$work/tool"
printf '#!/bin/sh\necho $$ >"%s"\nexec sleep 60\n' "$work/taskmgr.pid" >"$work/tool/taskmgr.exe"
chmod +x "$work/tool/taskmgr.exe"
coproc TOOL_SESSION { PATH="$work/tool:$PATH" "$tool" session --windows-backends; }
ask_tool() {
    printf '%s\n' "$1" >&"${TOOL_SESSION[1]}"
    IFS= read -r -t 20 answer <&"${TOOL_SESSION[0]}" || answer="(no answer)"
}
ask_tool '{"id":1,"command":"run_optimization","args":{"action":"open_taskmgr"}}'
[[ $answer == '{"id":1,"ok":true,"value":{"ok":true,"message":"Gestionnaire des tâches lancé ✓","opened":true}}' ]] ||
    fail "open_taskmgr: $answer"
for _ in $(seq 100); do [ -s "$work/taskmgr.pid" ] && break; sleep 0.1; done
started=$(date +%s%N)
ask_tool '{"id":2,"command":"monitoring_state","args":{"includeSnapshot":true,"includeGame":true}}'
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[[ $answer == '{"id":2,"ok":true,'* ]] || fail "poll while the tool is open: $answer"
tool_pid=$(cat "$work/taskmgr.pid" 2>/dev/null)
kill -0 "$tool_pid" 2>/dev/null || fail "the tool was not running when the poll was answered"
echo "monitoring_state answered in ${elapsed_ms} ms while Task Manager stayed open"
exec {TOOL_SESSION[1]}>&-
wait "$TOOL_SESSION_PID" || fail "tool session ended with status $?"
# The tool outlives the session, as it outlives the window.
kill -0 "$tool_pid" 2>/dev/null || fail "the tool ended with the session"
kill "$tool_pid" 2>/dev/null

[ "$failures" -eq 0 ] && echo "devtool session: all answers as expected"
exit "$failures"

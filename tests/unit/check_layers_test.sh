#!/usr/bin/env bash
# The layering check against small trees: each upward include is named, a
# tree whose includes all run downward passes, and the order is the layout
# file's.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" > "$tree/$1"; }
put base/ok.h '#include "base/result.h"' '#include <vector>'
put bridge/ok.cpp '#include "base/result.h"' '#include "bridge/bridge.h"' '#include "build_settings.h"'
put optimizations/ok.cpp '#include "monitoring/snapshot.h"' '#include "bridge/command_table.h"'
put app/ok.cpp '#include "integration/relaunch.h"' '#include "assets/asset_table.h"'
put app/gtk/ok.cpp '#include "app/shell.h"' '#include "bridge/call_delivery.h"'
put tools/ok.cpp '#include "app/shell.h"'
put keeper/ok.cpp '#include "integration/relaunch.h"' '#include "boost/booster.h"'
put app/keeper.cpp '#include "keeper/keeper_client.h"'

if ! out=$(bash "$check" "$tree"); then
  echo "a downward tree was refused: $out"
  exit 1
fi

put base/up.cpp '#include "base/result.h"' '  #  include "bridge/bridge.h"'
put base/generated.h '#include "build_settings.h"'
put assets/up.cpp '#include "bridge/json_encoding.h"'
put monitoring/up.h '#include "optimizations/action_result.h"'
put integration/up.cpp '#include "app/app_identity.h"' '#include "tests/unit/scripted_runner.h"'
put bridge/up.h '#include "app/webview2/page_host.h"'
put integration/keeper.cpp '#include "keeper/keeper_protocol.h"'
put keeper/client/up.cpp '#include "app/backends.h"'
if out=$(bash "$check" "$tree" 2>&1); then
  echo "an upward tree passed: $out"
  exit 1
fi
expected=(
  'base/up.cpp:2: base/ includes "bridge/bridge.h", which is not in base/'
  'base/generated.h:1: base/ includes "build_settings.h", which is not in base/'
  'assets/up.cpp:1: assets/ includes "bridge/json_encoding.h" from the higher bridge/'
  'monitoring/up.h:1: monitoring/ includes "optimizations/action_result.h" from the higher optimizations/'
  'integration/up.cpp:1: integration/ includes "app/app_identity.h" from the higher app/'
  'integration/up.cpp:2: integration/ includes "tests/unit/scripted_runner.h" from the higher tests/'
  'bridge/up.h:1: bridge/ includes "app/webview2/page_host.h" from the higher app/'
  'integration/keeper.cpp:1: integration/ includes "keeper/keeper_protocol.h" from the higher keeper/'
  'keeper/client/up.cpp:1: keeper/ includes "app/backends.h" from the higher app/'
  'check-layers: 9 include(s) run upward'
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$out" || { echo "missing: $line"; echo "$out"; exit 1; }
done
[ "$(wc -l <<<"$out")" -eq ${#expected[@]} ] || { echo "unexpected lines:"; echo "$out"; exit 1; }
echo "check-layers: both trees judged as expected"

# The keeper's daemon and its client, each beside the common part only.
rm -rf "${tree:?}"/*
put keeper/common/ok.h '#include "keeper/common/line_buffer.h"' '#include "actions/booster.h"'
put keeper/client/ok.cpp '#include "keeper/common/ok.h"' '#include "keeper/client/keeper_client.h"'
put keeper/daemon/ok.cpp '#include "keeper/common/ok.h"' '#include "keeper/daemon/game_watch.h"'
put app/ok.cpp '#include "keeper/client/keeper_client.h"' '#include "keeper/common/keeper_protocol.h"'
put tools/ok.cpp '#include "keeper/daemon/keeper_server.h"' '#include "keeper/client/keeper_client.h"'
if ! out=$(bash "$check" "$tree"); then
  echo "a keeper cut apart was refused: $out"
  exit 1
fi

put keeper/client/up.cpp '#include "keeper/common/ok.h"' '#include "keeper/daemon/boost_keeper.h"'
put keeper/daemon/side.h '#include "keeper/client/keeper_client.h"'
put keeper/common/up.h '#include "keeper/daemon/keeper_server.h"' '#include "keeper/client/keeper_client.h"'
put app/boost.cpp '#include "keeper/daemon/boost_keeper.h"'
if out=$(bash "$check" "$tree" 2>&1); then
  echo "a keeper whose daemon and client include each other passed: $out"
  exit 1
fi
expected=(
  'keeper/client/up.cpp:2: keeper/client/ includes "keeper/daemon/boost_keeper.h": the daemon and its client share keeper/common/ only'
  'keeper/daemon/side.h:1: keeper/daemon/ includes "keeper/client/keeper_client.h": the daemon and its client share keeper/common/ only'
  'keeper/common/up.h:1: keeper/common/ includes "keeper/daemon/keeper_server.h": the daemon and its client share keeper/common/ only'
  'keeper/common/up.h:2: keeper/common/ includes "keeper/client/keeper_client.h": the daemon and its client share keeper/common/ only'
  'app/boost.cpp:1: app/ includes "keeper/daemon/boost_keeper.h": the window reaches the keeper through keeper/client/'
  "check-layers: 5 include(s) cross between the keeper's daemon and its client"
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$out" || { echo "missing: $line"; echo "$out"; exit 1; }
done
[ "$(wc -l <<<"$out")" -eq ${#expected[@]} ] || { echo "unexpected lines:"; echo "$out"; exit 1; }
echo "check-layers: the keeper's daemon and client judged as expected"

# The same includes judged by another layout: swapping two layers there
# swaps which include runs upward.
rm -rf "${tree:?}"/*
put low/a.h '#include "high/b.h"'
put high/b.h '#include "ground/c.h"'
layout=$tree/layout.txt
judge() {
  printf '%s\n' "layers: $1" 'above: tools' >"$layout"
  NEROVA_SOURCE_LAYOUT=$layout bash "$check" "$tree" 2>&1
}
out=$(judge 'ground low high') && { echo "an upward include passed: $out"; exit 1; }
grep -qxF 'low/a.h:1: low/ includes "high/b.h" from the higher high/' <<<"$out" || { echo "$out"; exit 1; }
out=$(judge 'ground high low') || { echo "a downward include was refused: $out"; exit 1; }

echo "check-layers: the trees judged as expected"

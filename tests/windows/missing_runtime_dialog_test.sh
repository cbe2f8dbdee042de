#!/usr/bin/env bash
# nerova_frameforge.exe when it cannot start: the dialog shows the exact
# texts, a key press closes it and the program ends with status 101.
# Needs an X display (xvfb-run) and xdotool.
# Usage: missing_runtime_dialog_test.sh PROGRAM.exe TEST_CHILD.exe KEY [registry|loader|no-loader]
#   registry   no runtime registered: the program's own check finds none
#   loader     a runtime folder announced but unusable: WebView2Loader.dll
#              beside the program finds no runtime when making the environment
#   no-loader  a runtime announced, and the program alone in its folder (as
#              Explorer leaves it when run from inside the zip): no loader
set -euo pipefail
program=$1
child=$2
key=$3
mode=${4:-registry}
work=$(mktemp -d)
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

unset WEBVIEW2_BROWSER_EXECUTABLE_FOLDER
if [ "$mode" != registry ]; then
  mkdir "$work/runtime"
  : >"$work/runtime/msedgewebview2.exe"
  # Wine maps the Linux root to drive Z:.
  export WEBVIEW2_BROWSER_EXECUTABLE_FOLDER="Z:$work/runtime"
fi
if [ "$mode" = no-loader ]; then
  mkdir "$work/alone"
  cp "$program" "$work/alone/"
  program="$work/alone/$(basename "$program")"
fi
wine "$program" 2>"$work/stderr" &
program_pid=$!

if [ "$mode" = no-loader ]; then
  title='Nerova Frameforge PRO'
  # A message box lists its button before its text.
  cat >"$work/expected" <<'TEXTS'
OK
Nerova Frameforge PRO ne peut pas démarrer : le fichier WebView2Loader.dll est introuvable à côté du programme.

Extrayez toute l’archive (clic droit sur le fichier .zip, puis « Extraire tout… »), puis lancez Nerova Frameforge PRO depuis le dossier extrait.
TEXTS
  expected_stderr="Nerova Frameforge error: WebView2Loader.dll is missing beside the program"
else
  title=Error
  cat >"$work/expected" <<'TEXTS'
Could not find the WebView2 Runtime.

Make sure it is installed or download it from <A HREF="https://developer.microsoft.com/en-us/microsoft-edge/webview2/">https://developer.microsoft.com/en-us/microsoft-edge/webview2/</A>

You may have it installed on another user account, but it is not available for this one.
OK
TEXTS
  expected_stderr="Nerova Frameforge error: Could not find the WebView2 Runtime."
fi
if ! wine "$child" window-texts "$title" >"$work/texts"; then
  echo "FAIL: no window titled $title appeared"; exit 1
fi
if ! diff -u "$work/expected" <(tr -d '\r' <"$work/texts"); then
  echo "FAIL: dialog texts differ"; exit 1
fi

window=$(xdotool search --name "^$title\$" | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key "$key"

status=0
wait "$program_pid" || status=$?
program_pid=""
if [ "$status" -ne 101 ]; then
  echo "FAIL: exit status $status, expected 101"; exit 1
fi
if [ "$(cat "$work/stderr")" != "$expected_stderr" ]; then
  echo "FAIL: standard error was: $(cat "$work/stderr")"; exit 1
fi
echo "dialog ($mode) closed by $key, exit status 101"

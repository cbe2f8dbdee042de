#!/usr/bin/env bash
# Restores the WebView2 SDK package for the Windows build with the .NET SDK's
# own client, from the download-only project cmake/webview2-sdk.csproj, into
# build/_deps/nuget, where the windows preset looks for it. Quick when it is
# already there; fails with one line when dotnet is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=build/_deps/nuget
version=$(sed -n 's/.*Include="Microsoft.Web.WebView2" Version="\[\([0-9.]*\)\]".*/\1/p' cmake/webview2-sdk.csproj)
[ -f "$packages/microsoft.web.webview2/$version/build/native/include/WebView2.h" ] && exit 0
if ! command -v dotnet >/dev/null 2>&1; then
  echo "dotnet (the .NET SDK) is missing: it restores the WebView2 SDK $version that the Windows build needs" >&2
  exit 1
fi
mkdir -p build/_deps
log=build/_deps/webview2-restore.log
if ! DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 dotnet restore cmake/webview2-sdk.csproj --packages "$packages" \
    -p:MSBuildProjectExtensionsPath="$PWD/build/_deps/webview2-restore/" >"$log" 2>&1; then
  cat "$log" >&2
  echo "dotnet restore of the WebView2 SDK $version failed" >&2
  exit 1
fi

#!/usr/bin/env bash
# The Windows archive as a user gets it: exactly these files, the program and
# its boost keeper in it byte for byte the ones built, the loader the SDK's, a French README that
# names the version, and the licence texts of what the program links.
# Usage: windows_package_test.sh ZIP PROGRAM.exe KEEPER.exe LOADER.dll VERSION
set -euo pipefail
zip=$1
program=$2
keeper=$3
loader=$4
version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

top=nerova-frameforge-$version-win64
[ "$(basename "$zip")" = "$top.zip" ] || fail "archive named $(basename "$zip")"
(cd "$work" && cmake -E tar xf "$zip")

diff -u <(printf '%s\n' "$top/LICENCES/Brotli.txt" "$top/LICENCES/WebView2-SDK.txt" "$top/LICENCES/gcc-runtime.txt" \
  "$top/LICENCES/mingw-w64.txt" "$top/LICENCES/nlohmann-json.txt" "$top/LISEZMOI.txt" "$top/WebView2Loader.dll" \
  "$top/nerova_frameforge.exe" "$top/nerova_keeper.exe" | LC_ALL=C sort) \
  <(cd "$work" && find . -type f | sed 's#^\./##' | LC_ALL=C sort) || fail "files differ"
cmp -s "$program" "$work/$top/nerova_frameforge.exe" || fail "the program is not the one built"
cmp -s "$keeper" "$work/$top/nerova_keeper.exe" || fail "the keeper is not the one built"
cmp -s "$loader" "$work/$top/WebView2Loader.dll" || fail "the loader is not the SDK's"

readme="$work/$top/LISEZMOI.txt"
grep -q "Nerova Frameforge PRO $version pour Windows" "$readme" || fail "README without the version"
grep -q "WebView2Loader.dll" "$readme" || fail "README does not say to keep the loader"
grep -q "nerova_keeper.exe" "$readme" || fail "README does not say to keep the keeper"
grep -q "Exécuter quand même" "$readme" || fail "README does not say what to do about SmartScreen"
grep -q "Contrôle intelligent des applications" "$readme" || fail "README does not say what to do about Smart App Control"
grep -q "Extraire tout" "$readme" || fail "README does not say to extract the whole archive"
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README lines do not end in CR LF"

notices="$work/$top/LICENCES"
grep -q "Redistribution and use in source and binary forms" "$notices/WebView2-SDK.txt" || fail "WebView2 SDK licence"
grep -q "Permission is hereby granted" "$notices/Brotli.txt" || fail "Brotli licence"
grep -q "Permission is hereby granted" "$notices/nlohmann-json.txt" || fail "nlohmann-json licence"
grep -q "winpthreads" "$notices/mingw-w64.txt" || fail "mingw-w64 notices"
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$notices/gcc-runtime.txt" || fail "GCC runtime notices"
echo "$top.zip holds the program, its keeper, its loader, the README and 5 licence notices"

#!/bin/sh
# Builds the Debian package of the build tree $1 and checks what it holds:
# the program and its boost keeper, its desktop entry, the icons in the
# hicolor theme and the control fields.
set -eu
build_dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/nerova-frameforge_*_amd64.deb)
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/nerova_frameforge ./usr/bin/nerova-frameforge ./usr/bin/nerova_keeper \
            ./usr/share/applications/nerova-frameforge.desktop; do
  check "echo \"\$files\" | grep -qx '$path'" "$path in the package"
done
for size in 16 24 32 48 64 128 256; do
  path=./usr/share/icons/hicolor/${size}x${size}/apps/nerova-frameforge.png
  check "echo \"\$files\" | grep -qx '$path'" "$path in the package"
done

field() { dpkg-deb -f "$deb" "$1"; }
check "[ \"\$(field Package)\" = nerova-frameforge ]" "Package"
check "field Depends | grep -q 'libwebkit2gtk-4.1-0'" "Depends names the WebKitGTK 4.1 runtime"
check "[ \"\$(field Recommends)\" = 'power-profiles-daemon, gamemode' ]" "Recommends"
check "[ \"\$(field Section)\" = games ]" "Section"

entry=$(mktemp -d)
dpkg-deb -x "$deb" "$entry"
desktop="$entry/usr/share/applications/nerova-frameforge.desktop"
check "grep -qx 'Categories=Game;' '$desktop'" "desktop entry category"
check "grep -qx 'Exec=nerova-frameforge' '$desktop'" "desktop entry Exec"
check "[ \"\$(readlink '$entry/usr/bin/nerova-frameforge')\" = nerova_frameforge ]" "command link"
rm -rf "$entry"

[ $fail -eq 0 ] && echo "package: $(basename "$deb") checked"
exit $fail

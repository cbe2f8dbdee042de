#!/bin/sh
# Checks what a Debian package holds: the program and its boost keeper, its
# desktop entry, the icons in the hicolor theme, the manual page under both
# names, Debian's documents and the control fields. $1 is a package, or a
# build tree whose package is made first. Other files may be there.
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
case $1 in
  *.deb) deb=$1 ;;
  *)
    cpack --config "$1/CPackConfig.cmake" -B "$out" >/dev/null
    deb=$(ls "$out"/nerova-frameforge_*_amd64.deb)
    ;;
esac
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/nerova_frameforge ./usr/bin/nerova-frameforge ./usr/bin/nerova_keeper \
            ./usr/share/applications/nerova-frameforge.desktop \
            ./usr/share/doc/nerova-frameforge/copyright ./usr/share/doc/nerova-frameforge/changelog.gz \
            ./usr/share/man/man1/nerova-frameforge.1.gz ./usr/share/man/man1/nerova_frameforge.1.gz; do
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
check "[ \"\$(field Section)\" = utils ]" "Section"
check "[ \"\$(field Description | wc -l)\" -gt 2 ]" "an extended description"

entry=$(mktemp -d)
dpkg-deb -x "$deb" "$entry"
desktop="$entry/usr/share/applications/nerova-frameforge.desktop"
check "grep -qx 'Categories=Game;' '$desktop'" "desktop entry category"
check "grep -qx 'Exec=nerova-frameforge' '$desktop'" "desktop entry Exec"
check "[ \"\$(readlink '$entry/usr/bin/nerova-frameforge')\" = nerova_frameforge ]" "command link"
check "[ \"\$(readlink '$entry/usr/share/man/man1/nerova_frameforge.1.gz')\" = nerova-frameforge.1.gz ]" "manual link"
check "gzip -dc '$entry/usr/share/man/man1/nerova-frameforge.1.gz' | grep -q '^\.TH NEROVA-FRAMEFORGE 1'" "manual page"
rm -rf "$entry"

[ $fail -eq 0 ] && echo "package: $(basename "$deb") checked"
exit $fail

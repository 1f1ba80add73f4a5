#!/usr/bin/env bash
# package.sh BUILD OUT: makes the Debian package of the build tree BUILD
# (cpack -G DEB, into OUT) and checks it: it holds the game, its assets,
# the desktop entry, the icon at 64, 128 and 256 px and the AppStream
# metadata; the metadata passes `appstreamcli validate --no-net` and the
# entry desktop-file-validate; the package depends on the libraries the game
# links. A missing tool skips the check, saying which (scripts/install-deps.sh
# --test installs them).
set -euo pipefail
build=$1 out=$2
id=$(sed -n "s/^LPLATE_APP_ID:STRING=//p" "$build/CMakeCache.txt")

for tool in cpack dpkg-deb dpkg-shlibdeps appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
fail() { echo "package: $*"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
# gzip rather than the default xz: the check's package is thrown away, and
# the sanitized game is large.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/*.deb)
[ -e "${debs[0]}" ] || fail "cpack made no .deb"
deb=${debs[0]}
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$out/contents.txt"
for path in ./usr/bin/lplate \
  ./usr/share/lplate/assets/scenes/menu.json \
  ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/64x64/apps/lplate.png \
  ./usr/share/icons/hicolor/128x128/apps/lplate.png \
  ./usr/share/icons/hicolor/256x256/apps/lplate.png; do
  grep -qxF "$path" "$out/contents.txt" || fail "$path is not in the package"
done

dpkg-deb -x "$deb" "$out/root"
share=$out/root/usr/share
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "the AppStream metadata does not validate"
desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry does not validate"
grep -qx "Name=L-Plate" "$share/applications/$id.desktop" || fail "the desktop entry is not named L-Plate"
for size in 64 128 256; do
  file "$share/icons/hicolor/${size}x$size/apps/lplate.png" | grep -q "$size x $size" ||
    fail "the ${size}px icon is not $size x $size"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
for lib in libsdl2 libsdl2-ttf libsdl2-mixer libbox2d libsqlite3 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib"
done
echo "package: contents, metadata and dependencies checked"

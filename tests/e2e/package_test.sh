#!/usr/bin/env bash
# cpack -G DEB builds a package whose dependencies come from the libraries the
# program links (dpkg-shlibdeps) and that holds the desktop files.
set -euo pipefail
BUILD_DIR="${1:?usage: $0 build-dir}"
OUT="$(mktemp -d /tmp/horavox-deb.XXXXXX)"
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$OUT" >"$OUT/cpack.log" 2>&1 || { cat "$OUT/cpack.log"; fail "cpack"; }
deb="$(ls "$OUT"/horavox_*.deb 2>/dev/null | sed -n 1p)"
[[ -n "$deb" ]] || fail "no horavox_*.deb in $(ls "$OUT")"
info="$(dpkg-deb -I "$deb")"
echo "$info"
depends="$(sed -n 's/^ Depends: //p' <<<"$info")"
for lib in libqt6widgets6 libqt6network6 libsdl2-mixer-2.0-0 libxcb-keysyms1 libc6 qt6-translations-l10n; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/horavox ./usr/share/applications/org.horavox.Horavox.desktop \
    ./usr/share/metainfo/org.horavox.Horavox.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/org.horavox.Horavox.svg \
    ./usr/share/horavox/manual/index.html; do
    grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
echo PASS

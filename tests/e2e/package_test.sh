#!/usr/bin/env bash
# cpack -G DEB builds a package whose dependencies come from the libraries the
# program links (dpkg-shlibdeps), that holds the desktop files, the program's
# sounds, a machine-readable copyright file, a compressed changelog and manual
# page, and names the configured maintainer; lintian finds no error and no
# warning in it.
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
maintainer="$(sed -n 's/^HORAVOX_MAINTAINER:STRING=//p' "$BUILD_DIR/CMakeCache.txt")"
[[ -n "$maintainer" && "$(sed -n 's/^ Maintainer: //p' <<<"$info")" == "$maintainer" ]] ||
    fail "the Maintainer field is not HORAVOX_MAINTAINER ($maintainer)"

contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/horavox ./usr/share/applications/org.horavox.Horavox.desktop \
    ./usr/share/metainfo/org.horavox.Horavox.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/org.horavox.Horavox.svg \
    ./usr/share/horavox/manual/index.html ./usr/share/man/man1/horavox.1.gz \
    ./usr/share/doc/horavox/copyright ./usr/share/doc/horavox/changelog.gz \
    ./usr/share/horavox/sounds/start-tone.ogg ./usr/share/horavox/sounds/warning-chime.ogg \
    ./usr/share/horavox/sounds/final-seconds-tick.ogg ./usr/share/horavox/sounds/overtime-bell.ogg; do
    grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
! grep -q '/manual/.*\.sh$' <<<"$contents" || fail "a script in the manual folder"

# The changelog's latest entry is this version, signed by the maintainer.
dpkg-deb -x "$deb" "$OUT/root"
changelog="$(zcat "$OUT/root/usr/share/doc/horavox/changelog.gz")"
top="$(sed -n 1p <<<"$changelog")"
version="$(sed -n 's/^ Version: //p' <<<"$info")"
[[ "$top" == "horavox ($version) "* ]] || fail "the changelog begins with '$top', not version $version"
grep -qF -- " -- $maintainer  " <<<"$changelog" ||
    fail "the changelog is not signed by $maintainer"

status=0
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$OUT/lintian.log" 2>&1 || status=$?
cat "$OUT/lintian.log"
! grep -qE '^[EW]: ' "$OUT/lintian.log" || fail "lintian reports errors or warnings"
[[ "$status" == 0 ]] || fail "lintian exited with $status"
echo PASS

#!/usr/bin/env bash
# Installs into an empty DESTDIR, stripped as the README installs, and checks what lands there.
# Usage: install_test.sh BUILD_DIR APP_ID ICON_SIZE...
set -euo pipefail
build="$1"
id="$2"
sizes=("${@:3}")
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
root="$stage/usr"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

[ -x "$root/bin/kalvorin" ] || fail "no executable usr/bin/kalvorin"
file -b "$root/bin/kalvorin" | grep -q ', stripped' || fail "usr/bin/kalvorin is not stripped"
[ -s "$root/share/man/man1/kalvorin.1" ] || fail "no manual page"
[ -s "$root/share/man/de/man1/kalvorin.1" ] || fail "no German manual page"
grep -q '^\.SH NAME$' "$root/share/man/man1/kalvorin.1" || fail "the manual page in man1 is not the English one"
grep -q '^\.SH BEZEICHNUNG$' "$root/share/man/de/man1/kalvorin.1" || fail "the manual page in de/man1 is not the German one"
# Formatted as lintian formats them.
if command -v man >/dev/null; then
    for page in man1 de/man1; do
        warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
            "$root/share/man/$page/kalvorin.1" 2>&1 >/dev/null)" || fail "man cannot format $page/kalvorin.1"
        [ -z "$warnings" ] || fail "$page/kalvorin.1: $warnings"
    done
else
    fail "man is not installed, so the manual pages cannot be checked (Debian: man-db)"
fi
! readelf -d "$root/bin/kalvorin" | grep -qE 'R(UN)?PATH' || fail "usr/bin/kalvorin has a run path: $(readelf -d "$root/bin/kalvorin" | grep -E 'R(UN)?PATH')"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop file does not validate"
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo does not validate"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "desktop file names another icon"
[ -s "$root/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in "${sizes[@]}"; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -s "$png" ]; then
        fail "no ${size}px icon"
        continue
    fi
    # Width and height stand big-endian at bytes 16..23 of the PNG header.
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "${size}px icon is ${w}x${h}"
done
# Nothing outside the prefix, and no absolute paths baked into the layout.
[ "$(ls "$stage")" = "usr" ] || fail "files outside usr/: $(ls "$stage")"

[ "$failed" = 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }

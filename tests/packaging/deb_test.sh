#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its contents and dependencies.
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null)
deb="$(ls "$out"/*.deb)"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libjpeg62-turbo libc6 fonts-liberation2 fonts-comic-neue; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed"
done
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/kalvorin ./usr/share/applications/ ./usr/share/metainfo/ \
    ./usr/share/icons/hicolor/scalable/apps/ ./usr/share/icons/hicolor/48x48/apps/; do
    grep -qF "$path" <<<"$contents" || fail "package lacks $path"
done

[ "$failed" = 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }

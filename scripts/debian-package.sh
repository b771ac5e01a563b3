#!/usr/bin/env bash
# Builds the Debian package from debian/ the way Debian builds it (dpkg-buildpackage), in a
# copy of this clone's files, checks it with lintian and by what it holds, and puts it into
# build-deb/ (or $KALVORIN_DEB_OUT).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
out="${KALVORIN_DEB_OUT:-$KALVORIN_ROOT/build-deb}"

install_packages "${KALVORIN_PACKAGES_DEB[@]}"
if ! (cd "$KALVORIN_ROOT" && dpkg-checkbuilddeps >/dev/null 2>&1); then
    [ "$(id -u)" -eq 0 ] || fail "the package's build dependencies are missing. Run this line once as root in $KALVORIN_ROOT, then this command again as yourself:
    apt-get update && apt-get build-dep -y ./"
    say "Installing the build dependencies that debian/control names"
    export DEBIAN_FRONTEND=noninteractive
    apt_get update -q || fail "apt-get update failed"
    (cd "$KALVORIN_ROOT" && apt_get build-dep -y -q ./) || fail "apt-get build-dep failed"
fi
refuse_foreign_folder "$out"

# The files of the clone as git knows them (untracked ones too, ignored ones not), so that no
# build folder goes into the package's source.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source_dir="$work/kalvorin"
mkdir "$source_dir"
(cd "$KALVORIN_ROOT" && git ls-files -z --cached --others --exclude-standard |
    tar --null -cf - -T -) | tar -xf - -C "$source_dir"

# The source package too, so that lintian reads debian/ as a sponsor's check does.
say "Building the Debian source and binary packages (dpkg-buildpackage -us -uc)"
(cd "$source_dir" && dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    fail "dpkg-buildpackage failed"
}
changes="$(ls "$work"/kalvorin_*.changes)"
deb="$(ls "$work"/kalvorin_*.deb)"

# The engine's tests ran in the build (dh_auto_test), unless DEB_BUILD_OPTIONS says nocheck.
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    ! grep -q 'tests passed' "$work/build.log" || fail "the engine's tests ran although DEB_BUILD_OPTIONS has nocheck"
else
    grep -E '^100% tests passed, 0 tests failed out of [1-9]' "$work/build.log" ||
        fail "dpkg-buildpackage ran no engine tests"
fi

# The package follows Debian 13's policy; Debian 12's lintian knows policy releases up to
# 4.6.2 only and calls a newer one unknown: there, and only there, that one tag is left out.
suppress=()
standards="$(sed -n 's/^Standards-Version: *//p' "$KALVORIN_ROOT/debian/control")"
grep -qF "\"version\" : \"$standards" /usr/share/lintian/data/debian-policy/releases.json 2>/dev/null ||
    suppress=(--suppress-tags newer-standards-version)
say "lintian --pedantic -I"
lintian --pedantic -I --fail-on error,warning "${suppress[@]}" "$changes" || fail "lintian reports errors or warnings"

say "Checking what the package holds"
failed=0
check() { echo "FAIL: $*"; failed=1; }
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libjpeg62-turbo libc6 fonts-liberation2 fonts-comic-neue; do
    grep -q "\b$needed\b" <<<"$depends" || check "Depends lacks $needed"
done
# Built against Qt's private API: the exact Qt release it was built with.
qt_release="$(dpkg-query -W -f '${Version}' qt6-base-private-dev | sed 's/[+~-].*//')"
grep -qE "qt6-base-(private-)?abi \(= ${qt_release//./\\.}\)" <<<"$depends" ||
    check "Depends lacks qt6-base-abi or qt6-base-private-abi (= $qt_release)"
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/kalvorin ./usr/share/applications/ ./usr/share/metainfo/ \
    ./usr/share/icons/hicolor/scalable/apps/ ./usr/share/icons/hicolor/48x48/apps/ \
    ./usr/share/man/man1/kalvorin.1.gz ./usr/share/man/de/man1/kalvorin.1.gz ./usr/share/doc/kalvorin/copyright \
    ./usr/share/doc/kalvorin/changelog.gz; do
    grep -qF "$path" <<<"$contents" || check "package lacks $path"
done
dpkg-deb -x "$deb" "$work/unpacked"
! readelf -d "$work/unpacked/usr/bin/kalvorin" | grep -E 'R(UN)?PATH' || check "usr/bin/kalvorin has a run path"
[ "$failed" = 0 ] || fail "the package is incomplete"

mkdir -p "$out"
cp "$work"/*.deb "$work"/*.dsc "$work"/*.tar.* "$work"/*.changes "$work"/*.buildinfo "$out"/
say "The package: $out/$(basename "$deb")"

#!/usr/bin/env bash
# Checks that debian/ says what the build says: the version, the web address, the contact
# address, the copying terms of the about box, the build and font dependencies of the
# scripts. scripts/debian-package.sh builds the package itself.
# Usage: debian_source_test.sh SOURCE_DIR VERSION PUBLISHER_ADDRESS CONTACT_EMAIL COPYING_TERMS
set -euo pipefail
src="$1"
version="$2"
address="$3"
email="$4"
terms="$5"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# One field of the first paragraph of a control-style file, continuation lines joined.
field() { awk -v f="$2" 'BEGIN { IGNORECASE = 1 } /^$/ { exit }
    $0 ~ "^" f ":" { sub("^[^:]*:[ \t]*", ""); v = $0; on = 1; next }
    on && /^[ \t]/ { v = v " " $0; next } { on = 0 } END { print v }' "$1"; }

changelog_version="$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)"
[ "$changelog_version" = "$version" ] || fail "debian/changelog is at $changelog_version, the project at $version"
[ "$(field "$src/debian/control" Homepage)" = "https://$address" ] || fail "debian/control's Homepage is not https://$address"
grep -qF "<$email>" <<<"$(field "$src/debian/control" Maintainer)" || fail "debian/control's Maintainer is not $email"
grep -qF "<$email>" <<<"$(dpkg-parsechangelog -l "$src/debian/changelog" -S Maintainer)" ||
    fail "debian/changelog's last entry is not signed with $email"
# The copying terms stand as one line of the copyright file's licence text.
grep -qxF " $terms" "$src/debian/copyright" || fail "debian/copyright does not state: $terms"

# What the scripts install to build the program, debian/control asks for too (the compiler
# comes with build-essential); the fonts the program is drawn in, the package depends on; Qt's
# Wayland platform, which it runs without (on X11), it recommends.
read -ra run_packages < <(source "$src/scripts/common.sh" && echo "${KALVORIN_PACKAGES_RUN[@]}")
control="$(cat "$src/debian/control")"
for p in "${run_packages[@]}"; do
    case "$p" in
    g++) ;;
    qt6-wayland) grep -qE "^ *(Recommends:)? *$p,?$" <<<"$control" || fail "the package does not recommend $p" ;;
    fonts-*) grep -qE "^ *(Depends:)? *$p,?$" <<<"$control" || fail "the package does not depend on $p" ;;
    *) grep -qE "^ *(Build-Depends:)? *$p,?$" <<<"$control" || fail "Build-Depends lacks $p" ;;
    esac
done

[ "$failed" = 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }

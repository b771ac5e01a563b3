#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The program opens its windows on the desktop this command runs in: without one, say so
# now, not after the first install and build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    fail "no display: this command builds the program and then opens it on your desktop, but DISPLAY and WAYLAND_DISPLAY are unset here.
Run it in a terminal of your desktop session, as the user logged in there. To build and test without a display: bash scripts/build-and-test.sh"
fi
say "Once it is built, the program starts on the display ${DISPLAY:-$WAYLAND_DISPLAY}"
install_packages "${KALVORIN_PACKAGES_RUN[@]}"
# Running needs no tests: a new build folder is configured without them, so that nothing asks
# for GoogleTest; one that the test command configured keeps its tests.
[ -e "$KALVORIN_BUILD/CMakeCache.txt" ] || set -- -DBUILD_TESTING=OFF "$@"
configure "$@"
build kalvorin
program="$KALVORIN_BUILD/screens/kalvorin"
[ -x "$program" ] || fail "the program was not built: $program"
say "Starting $program"
exec "$program"

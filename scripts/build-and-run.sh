#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}"
# Running needs no tests: a new build folder is configured without them, so that nothing asks
# for GoogleTest; one that the test command configured keeps its tests.
[ -e "$KALVORIN_BUILD/CMakeCache.txt" ] || set -- -DBUILD_TESTING=OFF "$@"
configure "$@"
build kalvorin
program="$KALVORIN_BUILD/screens/kalvorin"
[ -x "$program" ] || fail "the program was not built: $program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    fail "no display: start it inside a desktop session (DISPLAY or WAYLAND_DISPLAY must be set)"
fi
say "Starting $program"
exec "$program"

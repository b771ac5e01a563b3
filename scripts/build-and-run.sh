#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}"
configure "$@"
build kalvorin
program="$KALVORIN_BUILD/screens/kalvorin"
[ -x "$program" ] || fail "the program was not built: $program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    fail "no display: start it inside a desktop session (DISPLAY or WAYLAND_DISPLAY must be set)"
fi
say "Starting $program"
exec "$program"

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}" "${KALVORIN_PACKAGES_TEST[@]}"
configure_and_build -DBUILD_TESTING=ON "$@"
say "Running the tests"
ctest --test-dir "$KALVORIN_BUILD" --output-on-failure --no-tests=error --parallel "$(nproc)" || fail "tests failed"
say "All tests passed"

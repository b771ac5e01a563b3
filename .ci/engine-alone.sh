#!/usr/bin/env bash
# The engine alone: configured without the screens, so that Qt is never found, built and tested.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake -S . -B build-engine -G Ninja -DKALVORIN_SCREENS=OFF >/dev/null
cmake --build build-engine
ctest --test-dir build-engine --output-on-failure --no-tests=error

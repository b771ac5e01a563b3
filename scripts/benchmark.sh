#!/usr/bin/env bash
# Builds the benchmark (release) and measures the program against the least Qt Widgets
# program that shows one window: start-up, peak memory, building the screen set, decoding
# the pictures, one page flip. Headless (offscreen), then in a real X server under Xvfb.
# Arguments go to kalvorin_bench (--spawns N, --reps N). Exit status 1 if a target is missed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}" xvfb xauth
KALVORIN_BUILD="${KALVORIN_BENCH_BUILD:-$KALVORIN_ROOT/build-bench}"
configure_and_build -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release
bench="$KALVORIN_BUILD/bench/kalvorin_bench"
status=0

say "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, $(uname -r)"
say "Benchmark, QT_QPA_PLATFORM=offscreen"
env QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL= "$bench" "$@" || status=1
say "Benchmark, QT_QPA_PLATFORM=xcb under Xvfb"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL= "$bench" "$@" || status=1
exit $status

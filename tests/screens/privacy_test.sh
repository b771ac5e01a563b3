#!/usr/bin/env bash
# Nothing stored, nothing sent: a complete run and a start of the real program with HOME,
# the XDG folders and TMPDIR pointing at empty folders, traced for the sockets they open.
# Usage: privacy_test.sh SCREEN_TESTS PROGRAM
set -euo pipefail
screen_tests="$1"
program="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sandbox="$work/sandbox"
mkdir -p "$sandbox"/{home,config,data,cache,state,runtime,tmp}
chmod 700 "$sandbox/runtime"

isolated() {
    # LeakSanitizer cannot run under ptrace; leaks are checked by the other tests.
    env HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
        XDG_CACHE_HOME="$sandbox/cache" XDG_STATE_HOME="$sandbox/state" XDG_RUNTIME_DIR="$sandbox/runtime" \
        TMPDIR="$sandbox/tmp" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        strace -f -qq -e trace=socket,connect -o "$work/trace.$1" "${@:2}"
}

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Complete runs through the real screens.
isolated run "$screen_tests" --gtest_filter='QuestionnaireTest.AllYes*:QuestionnaireTest.DeepestChain*' >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; fail "the complete run failed"; }
# The program itself from start-up until it is ended.
isolated start timeout -s TERM 3 "$program" >"$work/start.log" 2>&1 || true

left="$(find "$sandbox" -mindepth 2)"
[ -z "$left" ] || fail "files were written: $left"
for trace in "$work"/trace.*; do
    if grep -E 'AF_INET6?\b' "$trace"; then fail "an internet socket was opened ($(basename "$trace"))"; fi
done
grep -c 'socket(' "$work"/trace.* || true
[ "$failed" = 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }

#!/usr/bin/env bash
# Nothing stored, nothing sent: a complete run and a start of the real program with HOME,
# the XDG folders and TMPDIR pointing at empty folders, traced for the sockets they open;
# then the real program on an X display without session bus or runtime folder, checked for
# processes and files it leaves behind.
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

# The program on a real X display, as a plain X session, su or ssh -X give it: no session bus
# address and no runtime folder, and no locale named (as for a service or in a fresh root).
# It must neither launch a bus daemon that outlives it nor create a runtime folder, and must
# say nothing about any of it.
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (Debian packages xvfb, xdotool)"; exit 1; }
done
mark="kalvorin-privacy-$$-$RANDOM"
# Xvfb takes the first free display number, or KALVORIN_TEST_DISPLAY (":N") where given.
if [ -n "${KALVORIN_TEST_DISPLAY:-}" ]; then
    Xvfb "$KALVORIN_TEST_DISPLAY" -nolisten tcp -screen 0 1280x1024x24 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${KALVORIN_TEST_DISPLAY#:}" ] && break; sleep 0.1; done
    echo "${KALVORIN_TEST_DISPLAY#:}" >"$work/display"
else
    Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 >"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
fi
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
display=":$(cat "$work/display")"
# In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name that is not
# NUL-terminated, which strict string checks report although strndup reads no further than
# its length; and leaks are reported with full stacks, which the suppression of Qt's own leak
# on X11 needs (.ci/lsan.supp).
env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
    -u SESSION_MANAGER -u AT_SPI_BUS_ADDRESS $(env | sed -n 's/^\(LANG\|LANGUAGE\|LC_[A-Z_]*\)=.*/-u \1/p') \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0:fast_unwind_on_malloc=0" \
    DISPLAY="$display" HOME="$sandbox/home" \
    XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" XDG_CACHE_HOME="$sandbox/cache" \
    XDG_STATE_HOME="$sandbox/state" TMPDIR="$sandbox/tmp" KALVORIN_PRIVACY_MARK="$mark" \
    "$program" >"$work/x11.log" 2>&1 &
app=$!
# Once the main screen is up, open and close the overview, then "B&eenden".
shown() { DISPLAY="$display" timeout 60 xdotool search --sync --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() {
    for _ in $(seq 100); do
        DISPLAY="$display" xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
if shown '^www\.'; then
    DISPLAY="$display" xdotool key alt+4
    shown 'Die 4 Temperamente' || fail "the overview did not open"
    DISPLAY="$display" xdotool key Escape
    gone 'Die 4 Temperamente' || fail "the overview did not close"
    DISPLAY="$display" xdotool key alt+e
else
    fail "the main screen did not show on $display"
    cat "$work/x11.log"
fi
status=0
timeout 30 tail --pid="$app" -f /dev/null || { fail "the program did not end with B&eenden"; kill "$app"; }
wait "$app" || status=$?
[ "$status" = 0 ] || fail "the program ended with exit code $status"
[ ! -s "$work/x11.log" ] || { cat "$work/x11.log"; fail "the program printed something"; }
# Whatever the program started carries the mark in its environment.
leftovers=()
for environ in /proc/[0-9]*/environ; do
    pid="${environ#/proc/}"
    pid="${pid%/environ}"
    [ "$pid" != "$$" ] && grep -qs "KALVORIN_PRIVACY_MARK=$mark" "$environ" && leftovers+=("$pid")
done
if [ ${#leftovers[@]} -gt 0 ]; then
    fail "processes outlived the program: $(ps -o pid=,args= -p "${leftovers[@]}" | tr '\n' ';')"
    kill "${leftovers[@]}" 2>/dev/null || true
fi

left="$(find "$sandbox" -mindepth 2)"
[ -z "$left" ] || fail "files were written: $left"
for trace in "$work"/trace.*; do
    if grep -E 'AF_INET6?\b' "$trace"; then fail "an internet socket was opened ($(basename "$trace"))"; fi
done
grep -c 'socket(' "$work"/trace.* || true
[ "$failed" = 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }

#!/usr/bin/env bash
# A program that cannot reach its display says so in one line and ends with exit code 1:
# a display nobody serves, an X display without the user's authority (root through sudo), a
# screen the X server does not have, no display at all, a Wayland socket that is not there,
# Wayland asked for without a compositor. Qt's own lines about it do not come first.
# Usage: start_up_test.sh PROGRAM
set -euo pipefail
program="$1"
work="$(mktemp -d)"
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"

passed=0
failed=0
# Runs the program in a bare environment plus the given variables; it must end with 1 and
# one line on stderr that contains `expected`, and print nothing else.
check() {
    local name="$1" expected="$2"
    shift 2
    local status=0
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/run" "$@" \
        timeout 30 "$program" >"$work/out" 2>"$work/err" || status=$?
    local lines
    lines="$(wc -l <"$work/err")"
    if [ "$status" = 1 ] && [ "$lines" = 1 ] && [ ! -s "$work/out" ] && grep -qF -- "$expected" "$work/err"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name: exit code $status, $lines lines:"
        cat "$work/out" "$work/err"
    fi
}

# A display number that no X server serves here: KALVORIN_TEST_DISPLAY (":N") where given.
free="${KALVORIN_TEST_DISPLAY:-:7199}"
free="${free#:}"
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
check "no X server" ":$free" DISPLAY=":$free"
check "no X server, though a platform was asked for" ":$free" DISPLAY=":$free" QT_QPA_PLATFORM=xcb
check "no display at all" "DISPLAY"

# Started with standard input, output and error closed (from a launcher, say): the same end,
# not a broken pipe.
status=0
env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/run" DISPLAY=":$free" \
    timeout 30 "$program" <&- >&- 2>&- || status=$?
if [ "$status" = 1 ]; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    echo "FAIL: standard descriptors closed: exit code $status"
fi
check "no Wayland socket" "wayland-gone" WAYLAND_DISPLAY=wayland-gone
check "Wayland asked for, no compositor" "wayland-gone" WAYLAND_DISPLAY=wayland-gone QT_QPA_PLATFORM=wayland
check "Wayland asked for, no compositor, no display named" "wayland-0" QT_QPA_PLATFORM=wayland

# An X server that wants a cookie the user does not have.
if command -v Xvfb >/dev/null && command -v xauth >/dev/null; then
    cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    xauth -f "$work/auth" add ":$free" . "$cookie" 2>/dev/null
    Xvfb ":$free" -auth "$work/auth" -nolisten tcp 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$free" ] && break; sleep 0.1; done
    check "X server without the user's authority" ":$free" DISPLAY=":$free" XAUTHORITY="$work/none"
    check "a screen the X server does not have" "(cannot open display: no such screen)" DISPLAY=":$free.3" \
        XAUTHORITY="$work/auth"
    check "a screen the X server does not have, xcb asked for" "no such screen" DISPLAY=":$free.1" \
        XAUTHORITY="$work/auth" QT_QPA_PLATFORM=xcb
else
    echo "FAIL: Xvfb and xauth are missing (Debian packages xvfb, xauth)"
    failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

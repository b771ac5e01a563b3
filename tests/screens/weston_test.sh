#!/usr/bin/env bash
# The program natively under a second Wayland compositor: weston, nested in an X display of its
# own (Xvfb), where xdotool types into weston's window and weston hands the keys on to the
# program, as it hands on a keyboard's. Which of the program's windows are shown and which has
# the keyboard is read from weston's own protocol log: each window's title as the program set
# it, the windows it destroyed, and where weston sent the keyboard.
# Usage: weston_test.sh PROGRAM
# Environment: KALVORIN_WAIT_SECONDS, how long a condition may take to come true (default 60:
# a loaded machine is slow, and a condition that holds ends the wait at once).
# KALVORIN_WESTON_PACE, how many ms apart keys typed in one go go (default 100).
# KALVORIN_WESTON_SHOTS, a folder for screenshots of every screen, to be looked at.
# KALVORIN_WESTON_LOGS, a folder that keeps the logs of weston (with the protocol) and the program.
set -uo pipefail
program="$1"
wait_seconds="${KALVORIN_WAIT_SECONDS:-60}"
shots="${KALVORIN_WESTON_SHOTS:-}"
logs="${KALVORIN_WESTON_LOGS:-}"

missing=()
for tool in Xvfb xdotool xwininfo weston setsid; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -z "$shots" ] || command -v import >/dev/null || missing+=(import)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing tools: ${missing[*]} (Debian packages xvfb xdotool x11-utils weston, and imagemagick for shots)"
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kalvorin-weston.XXXXXX")"
chmod 700 "$work"
pids=()
display_number=""
remove_display_files() {
    local owner
    [ -n "$display_number" ] || return 0
    owner="$(tr -d ' ' 2>/dev/null <"/tmp/.X$display_number-lock")"
    { [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; } || rm -f "/tmp/.X$display_number-lock" "/tmp/.X11-unix/X$display_number"
}
cleanup() {
    local i
    [ -z "$logs" ] || cp "$work"/*.log "$work"/*.out "$logs/" 2>/dev/null
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -- "-${pids[i]}" 2>/dev/null
        for _ in $(seq 50); do kill -0 "-${pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-${pids[i]}" 2>/dev/null
    done
    sleep 0.2
    remove_display_files
    rm -rf "$work" "$work.pids"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
tally_label=weston
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"
start_janitor "$work"
# Runs a command in the background in a process group of its own, which the cleanup ends whole.
in_background() {
    setsid "$@" &
    pids+=("$!")
    echo "$!" >>"$work.pids"
}


# An X display on a free number from a high range; Xvfb names it once it takes connections.
for _ in $(seq 20); do
    n=$((400 + RANDOM % 500))
    { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
    : >"$work/displayfd"
    in_background Xvfb ":$n" -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/displayfd" \
        >"$work/xvfb.log" 2>&1
    display_number=$n
    echo "$n" >"$work/display"
    eventually eval '[ -s "$work/displayfd" ] || ! kill -0 "${pids[-1]}" 2>/dev/null'
    [ -s "$work/displayfd" ] && break
    display_number=""
done
if [ -z "$display_number" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
fi
x() { DISPLAY=":$display_number" "$@"; }

# weston in a bare environment of its own, its socket in the work folder; it logs every
# request and event of the protocol (the "proto" scope).
# Without animations: weston fades a closing window out for about a second and gives the
# keyboard to the window underneath only then; the keys typed meanwhile reach no window (weston
# drops them), whatever the program does. A desktop's weston does the same; docs/wayland.md says so.
cat >"$work/weston.ini" <<EOF
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
session=(env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" LANG=C.UTF-8)
in_background "${session[@]}" DISPLAY=":$display_number" weston --backend=x11-backend.so --use-pixman \
    --width=1280 --height=1024 --socket=wayland-kalvorin --log="$work/weston.log" --logger-scopes=log,proto \
    --config="$work/weston.ini" >"$work/weston.out" 2>&1
if ! eventually eval '[ -S "$work/wayland-kalvorin" ] && x xwininfo -root -children | grep -q "Weston Compositor"'; then
    echo "FAIL: weston did not start:"
    cat "$work/weston.out" "$work/weston.log" 2>/dev/null | tail -n 20
    exit 1
fi
weston_window="$(x xwininfo -root -children | awk '/"Weston Compositor/ { print $1; exit }')"

# The program's windows as weston's protocol log tells them: "title<TAB>focused" for each
# window shown, oldest first. Only the log of the program started last counts. (weston 10
# writes "client 0x… rq …", weston 14 "client 0x… (PID n) rq …".)
log_from=1
windows() {
    tail -n "+$log_from" "$work/weston.log" |
        grep -E '\] client [^ ]+ (\(PID [0-9]+\) )?(rq (xdg_wm_base@[0-9]+\.get_xdg_surface|xdg_surface@[0-9]+\.get_toplevel|xdg_toplevel@[0-9]+\.(set_title|destroy))|ev wl_keyboard@[0-9]+\.(enter|leave))\(' |
        awk '
            function id(text, interface) {
                if (!match(text, interface "@[0-9]+")) return ""
                return substr(text, RSTART + length(interface) + 1, RLENGTH - length(interface) - 1)
            }
            {
                client = $4
                match($0, / (rq|ev) /)
                message = substr($0, RSTART + 4)
            }
            message ~ /^xdg_wm_base/ { surface_of[client, id(message, "xdg_surface")] = id(message, "wl_surface") }
            # Each window gets a number of its own: the program reuses the ids of destroyed ones.
            message ~ /^xdg_surface/ {
                window = ++windows
                current[client, id(substr(message, index(message, "new id")), "xdg_toplevel")] = window
                client_of[window] = client
                surface[window] = surface_of[client, id(message, "xdg_surface")]
                title[window] = ""
                shown[window] = 1
            }
            message ~ /^xdg_toplevel@[0-9]+\.set_title/ {
                text = message
                sub(/^[^"]*"/, "", text)
                sub(/"\)$/, "", text)
                title[current[client, id(message, "xdg_toplevel")]] = text
            }
            message ~ /^xdg_toplevel@[0-9]+\.destroy/ { shown[current[client, id(message, "xdg_toplevel")]] = 0 }
            message ~ /^wl_keyboard@[0-9]+\.enter/ { focus[client] = id(message, "wl_surface") }
            message ~ /^wl_keyboard@[0-9]+\.leave/ { focus[client] = "" }
            END {
                for (window = 1; window <= windows; ++window)
                    if (shown[window]) print title[window] "\t" (surface[window] == focus[client_of[window]])
            }'
}
# Keys typed in one go go KALVORIN_WESTON_PACE ms apart (default 100, a fast typist's pace),
# each as xdotool names it. Faster, a key typed just as a screen closes can reach the screen's
# surface after Qt's Wayland platform has destroyed it, and Qt drops it there before the
# program sees it (docs/wayland.md).
in_one_go="${KALVORIN_WESTON_PACE:-100}"
type_keys() { x xdotool key --delay "${KEY_DELAY:-0}" "$@"; }
shoot() { [ -z "$shots" ] || x import -window root "$shots/weston-$1.png"; }

app=""
start_program() {
    [ -z "$app" ] || kill -- "-$app" 2>/dev/null
    app=""
    log_from=$(($(wc -l <"$work/weston.log") + 1))
    in_background "${session[@]}" WAYLAND_DISPLAY=wayland-kalvorin QT_QPA_PLATFORM= "$program" >>"$work/program.log" 2>&1
    app="${pids[-1]}"
    x xdotool windowfocus --sync "$weston_window" 2>/dev/null
    eventually focused "$main_title" || fail "the main screen opens with the keyboard (shown: $(shown_screens))"
}
start_program
shoot main

# Each screen opens over the main screen with the keyboard, and Escape closes it.
for opening in "${main_screen_openings[@]}"; do
    IFS='|' read -r key title name <<<"$opening"
    opens_on_key "$key" "$title" "$name"
    type_keys Escape
    check "Escape closes $name and gives the main screen the keyboard back" eventually eval \
        'hidden "$title" && focused "$main_title"'
done

# Escape Escape Alt+T from a profile, typed in one go: the profile and the overview close and
# the questionnaire opens.
type_keys alt+4 alt+s
eventually focused "$sanguine_title" || fail "the sanguine profile opens (shown: $(shown_screens))"
KEY_DELAY=$in_one_go type_keys Escape Escape alt+t
eventually eval 'focused "$questionnaire_title" && hidden "$overview_title" && [ "$(count)" = 2 ]' &&
    ok "Escape Escape alt+t typed $in_one_go ms apart on a profile end on the questionnaire" ||
    fail "Escape Escape alt+t typed $in_one_go ms apart on a profile end on the questionnaire (shown: $(shown_screens))"
type_keys Escape
eventually focused "$main_title" || fail "the questionnaire closes"

# A walk through the screens typed in one go. The about box opens twice in it; only the second
# comes after the questionnaire, which the log tells once it has opened.
walk_from=$(($(wc -l <"$work/weston.log") + 1))
KEY_DELAY=$in_one_go type_keys alt+4 alt+s Escape alt+m Escape alt+p Escape alt+c Escape Escape \
    alt+c Escape alt+t Return Return Escape alt+4 alt+e alt+c
walk_ended() {
    tail -n "+$walk_from" "$work/weston.log" | grep -q 'set_title("Frageb' && focused "$about_title" && [ "$(count)" = 2 ]
}
eventually walk_ended && ok "a walk through the screens typed in one go, $in_one_go ms apart, ends on the about box, with the keyboard" ||
    fail "a walk through the screens typed in one go, $in_one_go ms apart, ends on the about box (shown: $(shown_screens))"

# The whole test typed in one go across the message: Alt+T, nineteen answers,
# Return (the message opens), Return (it closes), the twentieth answer, Return, then pages 2
# to 4, 87 keys. (Their result lines are checked headless: "leans melancholic" among the
# complete runs.) The program starts anew for it.
start_program
whole_test_keys
KEY_DELAY=$in_one_go type_keys "${keys[@]}"
if eventually eval 'focused "$results_title" && hidden "$message_title"'; then
    ok "the 87 keys of a whole test across the message, typed in one go $in_one_go ms apart, reach the result"
    shoot results
else
    fail "the 87 keys of a whole test across the message, typed in one go $in_one_go ms apart, reach the result (shown: $(shown_screens))"
fi

if ! kill -0 "$app" 2>/dev/null; then
    fail "the program is still running; its last words:"
    tail -n 20 "$work/program.log"
fi
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# The program natively on Wayland, under a real compositor: sway, headless, with a virtual
# keyboard (wtype) that types as fast as a person's keyboard can deliver keys, and the
# compositor's own records (swaymsg) of which windows are shown and which has the keyboard.
# sway refuses to run as root: run as root, the test runs the compositor and the program as
# the user `nobody`, from a copy of the program in a folder of that user's.
# Usage: wayland_test.sh PROGRAM
# Environment: KALVORIN_WAIT_SECONDS, how long a condition may take to come true (default 60:
# a loaded machine is slow, and a condition that holds ends the wait at once).
# KALVORIN_WAYLAND_SCALE, the output's scale (default 1). KALVORIN_WAYLAND_SHOTS, a folder for
# screenshots of every screen (grim), to be looked at.
set -uo pipefail
program="$1"
wait_seconds="${KALVORIN_WAIT_SECONDS:-60}"
scale="${KALVORIN_WAYLAND_SCALE:-1}"
shots="${KALVORIN_WAYLAND_SHOTS:-}"

missing=()
for tool in sway swaymsg wtype setsid; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -z "$shots" ] || command -v grim >/dev/null || missing+=(grim)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing tools: ${missing[*]} (Debian packages sway, wtype and grim)"
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kalvorin-wayland.XXXXXX")"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chown nobody "$work"
    as_user=(runuser -u nobody --)
fi
chmod 700 "$work"
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -- "-${pids[i]}" 2>/dev/null
        for _ in $(seq 50); do kill -0 "-${pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
tally_label=sway
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"
start_janitor "$work"
started() {
    pids+=("$1")
    echo "$1" >>"$work.pids"
}
trap 'cleanup; rm -f "$work.pids"' EXIT

cp "$program" "$work/kalvorin"
chmod 755 "$work/kalvorin"
cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution 1280x1024 scale $scale
xwayland disable
EOF
[ -z "${as_user[*]}" ] || chown nobody "$work/kalvorin" "$work/sway.conf"

# Everything runs in a bare environment of its own: the compositor's runtime folder is the
# work folder, so its sockets go with it. What runs in the background gets a process group of
# its own (its id that of the process started), which the cleanup ends as a whole.
in_session() {
    "${as_user[@]}" env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" LANG=C.UTF-8 "$@"
}
in_background() { setsid bash -c "$(declare -p as_user work); $(declare -f in_session); in_session \"\$@\"" - "$@" & }
in_background WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1
started $!


socket() { ls "$work" 2>/dev/null | grep -E '^wayland-[0-9]+$' | head -n1; }
ipc() { ls "$work" 2>/dev/null | grep -E '^sway-ipc\..*\.sock$' | head -n1; }
if ! eventually eval '[ -n "$(socket)" ] && [ -n "$(ipc)" ]'; then
    echo "FAIL: sway did not start:"
    cat "$work/sway.log"
    exit 1
fi
client() { in_session WAYLAND_DISPLAY="$(socket)" SWAYSOCK="$work/$(ipc)" "$@"; }
client_in_background() { in_background WAYLAND_DISPLAY="$(socket)" SWAYSOCK="$work/$(ipc)" "$@"; }

# The program's windows as sway lists them: "title<TAB>focused" per window, in the tree's order.
windows() {
    client swaymsg -t get_tree | awk '
        /"name":/ { sub(/.*"name": "/, ""); sub(/",?$/, ""); name = $0 }
        /"focused":/ { focused = ($0 ~ /true/) }
        /"app_id":/ && name != "" { print name "\t" focused; name = "" }'
}
# Keys typed in one go go this many ms apart: a fast typist's pace. Faster, a key typed just as
# a screen closes can reach the screen's surface after Qt 6.4's Wayland platform has destroyed
# it, and Qt drops it there before the program sees it: typed by a machine 0 ms apart, that
# happened in the burst and in Escape Escape Alt+T (most often in the sanitizer build, which is
# slower), and once in a walk 30 ms apart on a loaded machine. docs/wayland.md says so.
in_one_go=100
# Types keys 0 ms apart (KEY_DELAY ms where set), each as xdotool names it: alt+LETTER,
# Return, Escape, or a letter.
type_keys() {
    local args=() key
    [ "${KEY_DELAY:-0}" = 0 ] || args+=(-d "$KEY_DELAY")  # wtype takes no 0
    for key in "$@"; do
        case "$key" in
            alt+*) args+=(-M alt -k "${key#alt+}" -m alt) ;;
            Return | Escape) args+=(-k "$key") ;;
            *) args+=(-k "$key") ;;
        esac
    done
    client wtype "${args[@]}"
}
shoot() { [ -z "$shots" ] || client grim "$work/$1.png" && cp "$work/$1.png" "$shots/" 2>/dev/null; }

# A keyboard that stays, as a desktop's does: sway runs without devices here, and a virtual
# keyboard that comes and goes with each wtype would make the seat gain and lose its keyboard,
# and keys sent before the program has taken it up would reach no one.
client_in_background wtype -s 3600000
started $!
eventually eval 'client swaymsg -t get_seats | grep -q "\"keyboard\""' || fail "the seat has a keyboard"
client_in_background QT_QPA_PLATFORM= "$work/kalvorin" >"$work/program.log" 2>&1
app=$!
started "$app"
eventually focused "$main_title" || fail "the main screen opens with the keyboard (shown: $(shown_screens))"
shoot main

# Each screen opens over the main screen with the keyboard, and Escape closes it.
for opening in "${main_screen_openings[@]}"; do
    IFS='|' read -r key title name <<<"$opening"
    opens_on_key "$key" "$title" "$name"
    # The blocked main screen is given the keyboard, as a click on it does: a key typed then
    # still reaches the screen in front.
    client swaymsg "[title=\"$main_title\"] focus" >/dev/null
    type_keys Escape
    check "Escape typed on the blocked main screen closes $name" eventually hidden "$title"
done

# The whole test typed in one go across the message: Alt+T, nineteen answers, Return (the
# message opens), Return (it closes), the twentieth answer, Return, then pages 2 to 4, 87 keys.
# (The result lines of these keys are checked headless, through the same route, 0 ms apart:
# "a whole test typed in one go".)
eventually focused "$main_title" || fail "the main screen has the keyboard before the whole test"
whole_test_keys
KEY_DELAY=$in_one_go type_keys "${keys[@]}"
if eventually eval 'focused "$results_title" && hidden "$message_title"'; then
    ok "the 87 keys of a whole test across the message, typed in one go $in_one_go ms apart, reach the result"
    shoot results
    client swaymsg "[title=\"^$results_title\"] kill" >/dev/null
    check "the result and the questionnaire close from the result's close box" eventually eval \
        'hidden "$results_title" && hidden "$questionnaire_title" && focused "$main_title"'
else
    fail "the 87 keys of a whole test across the message, typed in one go $in_one_go ms apart, reach the result (shown: $(shown_screens))"
    type_keys Escape Escape Escape
fi

# Escape Escape Alt+T from a profile, typed in one go: the profile and the overview close and
# the questionnaire opens.
eventually focused "$main_title" || fail "the main screen has the keyboard before the profile"
type_keys alt+4 alt+s
eventually focused "$sanguine_title" || fail "the sanguine profile opens"
shoot profile
KEY_DELAY=$in_one_go type_keys Escape Escape alt+t
check "Escape Escape alt+t typed $in_one_go ms apart on a profile end on the questionnaire" eventually eval \
    'focused "$questionnaire_title" && hidden "$overview_title" && [ "$(count)" = 2 ]'
type_keys Escape
eventually focused "$main_title" || fail "the questionnaire closes"

# A walk through the screens typed in one go; which windows open is read from sway's own
# events, so that the about box in the middle of the walk is not taken for the end.
client_in_background swaymsg -m -t subscribe '["window"]' >"$work/events" 2>&1
started $!
# Ready once it reports a mark set on the main screen.
eventually eval 'client swaymsg "[title=\"$main_title\"] mark --add spy" >/dev/null; grep -q "\"mark\"" "$work/events"' ||
    fail "the watch on opened windows starts"
KEY_DELAY=$in_one_go type_keys alt+4 alt+s Escape alt+m Escape alt+p Escape alt+c Escape Escape \
    alt+c Escape alt+t Return Return Escape alt+4 alt+e alt+c
# The about box opens twice in the walk; only the second comes after the questionnaire.
walk_ended() {
    grep -q '"name": "Frageb' "$work/events" && focused "$about_title" && [ "$(count)" = 2 ]
}
if eventually walk_ended; then
    ok "a walk through the screens typed in one go, $in_one_go ms apart, ends on the about box, with the keyboard"
else
    fail "a walk through the screens typed in one go, $in_one_go ms apart, ends on the about box (shown: $(windows | tr '\t\n' '=|');" \
        "$(grep -c '"change": "new"' "$work/events") windows opened)"
fi
type_keys Escape
eventually focused "$main_title" || fail "the about box closes"

if ! kill -0 "$app" 2>/dev/null; then
    fail "the program is still running; its last words:"
    tail -n 20 "$work/program.log"
fi
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

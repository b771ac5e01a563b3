#!/usr/bin/env bash
# The program's screens under real window managers, watched from outside as a person's desktop
# sees them: each window manager named runs on an X display of its own (Xvfb on a display number
# from a high range, which desktops and other tests leave alone) with the program, and every case
# below is checked through the window manager's own records (transient-for, window state,
# stacking, the active window, the input focus, the place of each frame).
# Usage: window_manager_test.sh PROGRAM WINDOW_MANAGER...   (openbox, icewm, mutter, kwin_x11, xfwm4)
# Environment: KALVORIN_WM_CASES, which cases run: windows (all but the keys typed in one go),
# burst (the whole test typed in one go), screens (a walk through the screens typed in one go),
# keys (burst and screens) or all (the default). KALVORIN_WAIT_SECONDS, how long a condition may take to come true
# (default 60: a loaded machine is slow, and a condition that holds ends the wait at once).
# KALVORIN_WM_LOGS, a folder that keeps the logs of the program, the window managers and Xvfb.
set -uo pipefail
program="$1"
shift
wait_seconds="${KALVORIN_WAIT_SECONDS:-60}"
cases="${KALVORIN_WM_CASES:-all}"
logs="${KALVORIN_WM_LOGS:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/kalvorin-wm.XXXXXX")"
pids=()      # processes this script started, in the order they started
displays=()  # display numbers of the X servers it started

# Ends a process this script started: asked first, then made to.
stop() {
    local pid="$1"
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
# An X server that did not end by itself leaves its lock and socket behind.
remove_display_files() {
    local n="$1" owner
    owner="$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")"
    if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then return; fi
    rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
}
cleanup() {
    local i n
    [ -z "$logs" ] || cp "$work"/*.log "$logs/" 2>/dev/null
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
    for n in "${displays[@]}"; do remove_display_files "$n"; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
# CTest ends a test that ran out of time with SIGKILL to each process of its tree, and then no
# trap runs: a janitor in a session of its own, outside that tree, waits for this script to end
# and removes what it left. After a normal end there is nothing left for it to do.
janitor() {
    while kill -0 "$1" 2>/dev/null; do sleep 1; done
    [ -d "$2" ] || exit 0
    local pid n
    for pid in $(cat "$2/pids" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null; done
    sleep 1
    for n in $(cat "$2/displays" 2>/dev/null); do
        owner="$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")"
        { [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; } || rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
    done
    rm -rf "$2"
}
setsid -f bash -c "$(declare -f janitor); janitor $$ '$work'" </dev/null >/dev/null 2>&1
# Keeps a started process in the lists that the cleanup and the janitor go through.
started() {
    pids+=("$1")
    echo "$1" >>"$work/pids"
}

missing=()
for tool in Xvfb xdotool xprop xwininfo xev wmctrl dbus-daemon setsid "$@"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing tools: ${missing[*]} (Debian packages xvfb xdotool x11-utils wmctrl dbus-daemon and the window managers'; kwin_x11 is in kwin-x11)"
    exit 1
fi

wm=""
tally_label=""
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

x() { DISPLAY="$display" "$@"; }
# The program's visible screen whose title starts with the given text, or nothing. (mutter 48
# draws each frame in a window of another program that bears the same title.)
screen() { x xdotool search --all --onlyvisible --pid "$app" --name "^$1" 2>/dev/null | head -n1; }
shown() { [ -n "$(screen "$1")" ]; }
hidden() { [ -z "$(screen "$1")" ]; }
focused() { [ "$(x xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }
viewable() { x xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
transient_for() { x xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "# $(printf '0x%x' "$2")\$"; }
has_state() { x xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }
# Whether window $1 stands above window $2 in the window manager's stacking order.
above() {
    local order
    order="$(x xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')"
    local i=0 a=-1 b=-1 w
    for w in $order; do
        [ "$((w))" = "$(($1))" ] && a=$i
        [ "$((w))" = "$(($2))" ] && b=$i
        i=$((i + 1))
    done
    [ "$a" -ge 0 ] && [ "$b" -ge 0 ] && [ "$a" -gt "$b" ]
}
# The front screen is back: shown, over the screen under it, with the keyboard.
in_front() { viewable "$1" && above "$1" "$2" && focused "$1"; }
position() { x xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
# Whether the window manager lets the window be minimised.
can_minimise() { x xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MINIMIZE; }
# Where the top-left corner of the window's frame stands.
frame_position() {
    local client=($(position "$1")) extents
    extents=($(x xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'))
    echo $((client[0] - ${extents[0]:-0})) $((client[1] - ${extents[2]:-0}))
}
near() { # "x y" "x y": within 2 pixels along each axis
    local a=($1) b=($2)
    [ $((a[0] - b[0])) -le 2 ] && [ $((b[0] - a[0])) -le 2 ] && [ $((a[1] - b[1])) -le 2 ] && [ $((b[1] - a[1])) -le 2 ]
}

# The other screens' titles are those of screen_checks.sh. xdotool matches the main screen's
# title without its end.
main_title='www\.'
choleric_title='Choleriker'
phlegmatic_title='Phlegmatiker'
melancholic_title='Melancholiker'

# The names of the program's screens that are shown, for a failure's message.
shown_screens() {
    local name title list=""
    for name in main questionnaire message results overview sanguine choleric phlegmatic melancholic about; do
        title="${name}_title"
        shown "${!title}" && list+="$name "
    done
    echo "${list:-none}"
}

# Whether the window's frame stands at the given place ("x y").
stands_at() { near "$(frame_position "$1")" "$2"; }

# Opens a screen from the main screen with a key and checks where and how it stands: its frame at
# the place its layout gives it (the test's screen is large enough for every layout). The
# screen's first position goes to the file $work/$wm.$2.position, later ones must match it. The
# screen's window is left in `opened`.
open_and_check() {
    local key="$1" name="$2" title="$3" place="$4"
    # As a person does: the key once the main screen has the keyboard back (mutter 48 gives it
    # back a moment after the screen over it closed; a key typed before goes to no window).
    eventually focused "$main" || fail "the main screen has the keyboard before $key"
    x xdotool key "$key"
    if ! eventually shown "$title"; then
        fail "$name opens on $key (shown: $(shown_screens))"
        return 1
    fi
    local id
    id="$(screen "$title")"
    opened="$id"
    eventually in_front "$id" "$main" || fail "$name opens in front of the main screen, with the keyboard"
    transient_for "$id" "$main" || fail "$name is transient for the main screen"
    has_state "$id" _NET_WM_STATE_SKIP_TASKBAR || fail "$name stays out of the task bar"
    eventually stands_at "$id" "$place" || fail "$name opens with its frame at $place (at $(frame_position "$id"))"
    local where
    where="$(position "$id")"
    if [ -e "$work/$wm.$name.position" ]; then
        near "$where" "$(cat "$work/$wm.$name.position")" ||
            fail "$name reopens where it stood ($where, first at $(cat "$work/$wm.$name.position"))"
    else
        echo "$where" >"$work/$wm.$name.position"
    fi
}

close_with_escape() {
    x xdotool key Escape
    eventually hidden "$1" || fail "$2 closes on Escape"
}

# Minimises a screen the window manager's own way: icewm's key for it (icewm leaves a
# transient window's own request alone), else the request any window manager honours.
minimise() {
    if [ "$wm" = icewm ]; then
        x xdotool windowfocus "$1" key alt+F9
    else
        x xdotool windowminimize "$1"
    fi
}

window_cases() {
    check "the main screen is in the task bar" eval '! has_state "$main" _NET_WM_STATE_SKIP_TASKBAR'
    # Framed by the window manager: the first screen opened over it is placed by its frame.
    eventually eval 'x xprop -id "$main" _NET_FRAME_EXTENTS | grep -q =' || fail "the main screen is framed"
    check "the main screen opens with its frame at its place (197,118)" eventually stands_at "$main" "197 118"

    # Opened, transient, out of the task bar, and at the same place on every reopening.
    local overview round failed_before=$failed
    for round in 1 2 3 4; do
        open_and_check alt+4 overview "$overview_title" "188 135" || return
        close_with_escape "$overview_title" overview
        open_and_check alt+c "about box" "$about_title" "321 235" || return
        close_with_escape "$about_title" "about box"
    done
    [ "$failed" != "$failed_before" ] ||
        ok "overview and about box open transient, out of the task bar, at their first place (4 rounds)"

    # A click on the blocked main screen, where the overview does not cover it, brings the
    # overview forward with the keyboard.
    open_and_check alt+4 overview "$overview_title" "188 135" || return
    overview="$opened"
    local geometry
    geometry="$(x xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print x + w - 10, y + h / 2}')"
    x xdotool mousemove $geometry click 1
    check "a click on the blocked main screen brings the overview forward" eventually in_front "$overview" "$main"

    # A profile opened from the overview: transient for it, out of the task bar, at its place.
    x xdotool key alt+s
    if eventually shown "$sanguine_title"; then
        local profile
        profile="$(screen "$sanguine_title")"
        check "the sanguine profile opens in front of the overview, with the keyboard" \
            eventually in_front "$profile" "$overview"
        check "the sanguine profile is transient for the overview" transient_for "$profile" "$overview"
        check "the sanguine profile stays out of the task bar" has_state "$profile" _NET_WM_STATE_SKIP_TASKBAR
        check "the sanguine profile opens with its frame at its place (33,45)" eventually stands_at "$profile" "33 45"
        close_with_escape "$sanguine_title" "the sanguine profile"
    else
        fail "the sanguine profile opens on alt+s"
    fi
    check "the overview has the keyboard again" eventually in_front "$overview" "$main"
    close_with_escape "$overview_title" overview

    # The questionnaire (a sizeable screen, with a minimise button) minimised by the window
    # manager, then the program activated from outside as a task bar or Alt+Tab does: the main
    # screen, whether or not it already had the keyboard. The questionnaire is back in front.
    x xdotool key alt+t
    eventually shown "$questionnaire_title" || { fail "the questionnaire opens on alt+t"; return; }
    local questionnaire
    questionnaire="$(screen "$questionnaire_title")"
    eventually in_front "$questionnaire" "$main" || fail "the questionnaire opens in front, with the keyboard"
    check "the questionnaire stays out of the task bar" has_state "$questionnaire" _NET_WM_STATE_SKIP_TASKBAR
    # Typed a normal window first, before the dialog type Qt gives it (a window manager goes by
    # the first type it knows), through a property internal to Qt's X11 plugin
    # (desktop/x11_hints.cpp), which a new Qt release may drop.
    check "the questionnaire is typed a normal window" eval \
        'x xprop -id "$questionnaire" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL\(,\|\$\)"'
    # A sizeable screen stands at its fixed place too, by its frame's top-left corner: a window
    # manager that attaches dialogs to their parent (mutter as GNOME sets it up) would centre it.
    check "the questionnaire opens at its fixed place (34,26)" eventually eval \
        'near "$(frame_position "$questionnaire")" "34 26"'
    # Where the window manager lets the main screen be minimised, it goes down with the
    # questionnaire; where not (icewm, mutter and xfwm4 minimise no window without a minimise
    # button), the questionnaire comes straight back.
    minimise "$questionnaire"
    if ! can_minimise "$main"; then
        check "the questionnaire comes straight back, the main screen staying up" \
            eventually in_front "$questionnaire" "$main"
    else
        check "the main screen goes down with the questionnaire" eventually eval '! viewable "$main"'
    fi
    local way
    for way in "once" "twice"; do
        [ "$way" = once ] || minimise "$questionnaire"
        x wmctrl -i -a "$main"
        [ "$way" = once ] || x wmctrl -i -a "$main"
        check "activating the main screen $way after the questionnaire was minimised brings it back" \
            eventually in_front "$questionnaire" "$main"
    done

    # A key that reaches the blocked main screen while the questionnaire is minimised only
    # brings the questionnaire back: Return does not press "&weiter" (which would open the
    # message about the unanswered page), so the Escape after it closes the questionnaire
    # itself. The key is sent to the main screen itself, which the window manager may have
    # minimised too. (Where the window manager brings the questionnaire straight back, it is
    # never hidden.)
    if can_minimise "$main"; then
        minimise "$questionnaire"
        eventually eval '! viewable "$questionnaire"' || fail "the questionnaire is minimised"
        x xdotool key --window "$main" Return
        check "a key on the blocked main screen while the questionnaire is minimised brings it back" \
            eventually in_front "$questionnaire" "$main"
    fi
    x xdotool key Escape
    check "... and is not delivered to it" eventually eval \
        'hidden "$questionnaire_title" && hidden "$message_title" && focused "$main"'

    # Keys typed once a screen is shown, whether or not it has the keyboard yet, reach it in
    # order: Escape closes the overview, then Alt+C opens the about box from the main screen.
    x xdotool key alt+4
    eventually shown "$overview_title" || fail "the overview opens on alt+4"
    x xdotool key Escape alt+c
    check "keys typed while the overview opens reach it" eventually eval \
        'shown "$about_title" && hidden "$overview_title"'
    close_with_escape "$about_title" "about box"

    # The same typed in one go, before the overview is even shown: the keys reach the screen
    # that is in front when each one's turn comes.
    local delay
    for delay in 0 20; do
        eventually focused "$main" || fail "the main screen has the keyboard again"
        x xdotool key --delay "$delay" alt+4 Escape alt+c
        check "alt+4 Escape alt+c typed in one go, $delay ms apart, end on the about box" eventually eval \
            'shown "$about_title" && hidden "$overview_title"'
        close_with_escape "$about_title" "about box"
    done

    # A whole questionnaire answered in one go from the main screen: each answer lands on its
    # row and each Return turns its page, so the result comes with no message about a row left
    # unanswered.
    eventually focused "$main" || fail "the main screen has the keyboard again"
    local keys=(alt+t) page row
    for page in 1 2 3 4; do
        for row in $(seq 20); do keys+=(j); done
        keys+=(Return)
    done
    x xdotool key --delay 0 "${keys[@]}"
    check "the 84 keys of a whole questionnaire typed in one go reach the result" eventually eval \
        'shown "$results_title" && hidden "$message_title"'
    local results
    results="$(screen "$results_title")"
    [ -z "$results" ] || x wmctrl -i -c "$results"
    eventually eval 'hidden "$results_title" && hidden "$questionnaire_title"' ||
        fail "the result and the questionnaire close from the result's close box"

    # The incomplete-page message at its place over the questionnaire; Return closes it.
    eventually focused "$main" || fail "the main screen has the keyboard again"
    x xdotool key alt+t
    eventually shown "$questionnaire_title" || fail "the questionnaire opens on alt+t"
    x xdotool key Return
    if eventually shown "$message_title"; then
        local message
        message="$(screen "$message_title")"
        check "the message is transient for the questionnaire" \
            transient_for "$message" "$(screen "$questionnaire_title")"
        check "the message opens with its frame at its place (358,301)" eventually stands_at "$message" "358 301"
        x xdotool key Return
        eventually hidden "$message_title" || fail "the message closes on Return"
    else
        fail "Return on an empty page opens the message"
    fi
    close_with_escape "$questionnaire_title" questionnaire

}

burst_case() {
    # The whole test typed in one go, 0 ms apart, across the message: Alt+T, nineteen answers,
    # Return (the message opens), Return (it closes, the keyboard back on row 20), the
    # twentieth answer, Return, then pages 2 to 4, 87 keys. Every key must reach its screen in
    # order: a key lost or sent elsewhere leaves a row unanswered, and the questionnaire stays
    # open on a later page instead of showing the result. (The result lines of these answers
    # are checked headless: "leans melancholic" among the complete runs.)
    eventually focused "$main" || fail "the main screen has the keyboard again"
    local keys results
    whole_test_keys
    [ ${#keys[@]} = 87 ] || fail "the burst has ${#keys[@]} keys, not 87"
    x xdotool key --delay 0 "${keys[@]}"
    if eventually eval 'shown "$results_title" && hidden "$message_title"'; then
        ok "the 87 keys of a whole test across the message, typed in one go, reach the result"
        results="$(screen "$results_title")"
        check "the result opens with its frame at its place (260,157)" eventually stands_at "$results" "260 157"
        check "the result stays out of the task bar" has_state "$results" _NET_WM_STATE_SKIP_TASKBAR
        x wmctrl -i -c "$results"
        check "the result and the questionnaire close from the result's close box" eventually eval \
            'hidden "$results_title" && hidden "$questionnaire_title"'
    else
        fail "the 87 keys of a whole test across the message, typed in one go, reach the result (shown: $(shown_screens))"
    fi
}

# The windows the program has created since the spy started, one per line, oldest first: the
# windows the X server reports as created on the root window whose ids come from the program's
# share of ids (Xvfb gives each client the ids with the same bits above the lowest 21, as the
# main screen's). Each screen that opens gets a new window.
created_windows() {
    grep -o 'parent 0x[0-9a-f]*, window 0x[0-9a-f]*' "$1" | sed 's/.* //' |
        while read -r id; do [ $((id >> 21)) = $((main >> 21)) ] && echo "$id"; done
}

# The end of the walk: the about box over the main screen, with the keyboard, the two the only
# screens shown, and the about box the last of at least ten screens opened (the about box
# opened earlier in the walk is not the end).
walk_ended() {
    local about windows last
    about="$(screen "$about_title")"
    [ -n "$about" ] || return 1
    windows="$(created_windows "$1")"
    [ "$(wc -l <<<"$windows")" -ge 10 ] || return 1
    last="$(tail -n1 <<<"$windows")"
    [ "$((last))" = "$((about))" ] || return 1
    [ "$(x xdotool search --all --onlyvisible --pid "$app" 2>/dev/null | wc -l)" = 2 ] && in_front "$about" "$main"
}

screens_case() {
    # Twenty keys typed in one go from the main screen: the overview, each profile opened from
    # it and closed, the overview closed, the about box opened and closed, the questionnaire
    # with its message opened and closed, the overview again closed with its "B&eenden", and the
    # about box. Every key must reach the screen in front when its turn comes, also one typed
    # while a screen closes (30 ms apart, keys come while each screen closes). Which windows
    # open is watched as the X server reports them, so that the about box of the middle of the
    # walk is not taken for the end.
    local delay spy spy_pid
    for delay in 0 30; do
        spy="$work/$wm.created.$delay"
        eventually focused "$main" || fail "the main screen has the keyboard before the walk"
        # The mouse pointer away from every screen, where a person may have left it: a key
        # that the window server hands to the window under the pointer reaches none of them.
        x xdotool mousemove 1275 1019
        # Started without the helper x, so that $! is the spy itself.
        DISPLAY="$display" xev -root -event substructure -event property >"$spy" 2>&1 &
        spy_pid=$!
        started "$spy_pid"
        eventually eval 'x xprop -root -f _KALVORIN_SPY 8s -set _KALVORIN_SPY ready; grep -q _KALVORIN_SPY "$spy"' ||
            fail "the spy on created windows starts"
        x xdotool key --delay "$delay" alt+4 alt+s Escape alt+m Escape alt+p Escape alt+c Escape Escape \
            alt+c Escape alt+t Return Return Escape alt+4 alt+e alt+c
        if eventually walk_ended "$spy"; then
            ok "a walk through the screens typed in one go, $delay ms apart, ends on the about box, with the keyboard"
        else
            fail "a walk through the screens typed in one go, $delay ms apart, ends on the about box, with the keyboard" \
                "(shown: $(shown_screens); $(created_windows "$spy" | wc -l) windows opened; keyboard on" \
                "\"$(x xdotool getwindowfocus getwindowname 2>/dev/null)\")"
        fi
        stop "$spy_pid"
        x xdotool key Escape
        eventually hidden "$about_title" || fail "the about box closes on Escape"
        kill -0 "$app" 2>/dev/null || return
    done
}

run_cases() {
    main="$(screen "$main_title")"
    eventually focused "$main" || x xdotool windowactivate --sync "$main" >/dev/null 2>&1
    case "$cases" in
        windows) window_cases ;;
        burst) burst_case ;;
        screens) screens_case ;;
        keys)
            burst_case
            screens_case
            ;;
        *)
            window_cases
            burst_case
            screens_case
            ;;
    esac
}

# Starts Xvfb on a free display number from a high range and sets `display`. A number whose lock
# or socket is there is taken; Xvfb refuses one that another server took a moment ago, and then
# the next number is tried.
start_display() {
    local attempt n xvfb
    for attempt in $(seq 20); do
        n=$((400 + RANDOM % 500))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        : >"$work/display.$wm"
        # -displayfd: Xvfb names the display once it takes connections. -noreset: the server
        # stays as it is when its last client leaves (the check below).
        Xvfb ":$n" -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display.$wm" \
            >"$work/xvfb.$wm.log" 2>&1 &
        xvfb=$!
        started "$xvfb"
        displays+=("$n")
        echo "$n" >>"$work/displays"
        until [ -s "$work/display.$wm" ] || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.1; done
        if [ -s "$work/display.$wm" ]; then
            display=":$n"
            if eventually eval 'x xprop -root >/dev/null 2>&1'; then return 0; fi
        fi
        stop "$xvfb"
    done
    return 1
}

# A session bus of the window manager's own, its socket in the work folder, ended with it.
start_session_bus() {
    : >"$work/$wm.bus"
    dbus-daemon --session --nofork --nopidfile --address="unix:dir=$work/$wm/run" --print-address=3 \
        3>"$work/$wm.bus" >"$work/$wm.dbus.log" 2>&1 &
    started $!
    eventually test -s "$work/$wm.bus" || return 1
    bus="$(head -n1 "$work/$wm.bus")"
}

for wm in "$@"; do
    tally_label=$wm
    round_start=$EPOCHSECONDS
    first_pid=${#pids[@]}
    start_display || { fail "Xvfb did not start"; cat "$work/xvfb.$wm.log"; continue; }
    mkdir -m 700 -p "$work/$wm/run" "$work/$wm/home/.config"
    # Each window manager runs with a home and runtime folder of its own; the desktops' window
    # managers also want a session bus of their own.
    bus=disabled:
    case "$wm" in
        mutter | kwin_x11 | xfwm4) start_session_bus || fail "the session bus did not start" ;;
    esac
    session() {
        HOME="$work/$wm/home" XDG_CONFIG_HOME="$work/$wm/home/.config" XDG_RUNTIME_DIR="$work/$wm/run" \
            DBUS_SESSION_BUS_ADDRESS="$bus" DISPLAY="$display" "$@" >"$work/$wm.log" 2>&1 &
    }
    # A window manager that could not reach the display (a loaded machine) gets two more tries.
    for _ in 1 2 3; do
        case "$wm" in
            openbox) session openbox --sm-disable ;;
            # mutter set up as GNOME sets it up: dialogs attached to the window they belong to.
            mutter)
                mkdir -p "$work/$wm/home/.config/glib-2.0/settings"
                printf '[org/gnome/mutter]\nattach-modal-dialogs=true\n' >"$work/$wm/home/.config/glib-2.0/settings/keyfile"
                GSETTINGS_BACKEND=keyfile session mutter --x11 --replace --sm-disable
                ;;
            kwin_x11) session kwin_x11 --replace ;;
            xfwm4) session xfwm4 --replace --compositor=off ;;
            *) session "$wm" ;;
        esac
        wm_pid=$!
        started "$wm_pid"
        eventually eval 'x wmctrl -m >/dev/null 2>&1 || ! kill -0 "$wm_pid" 2>/dev/null'
        x wmctrl -m >/dev/null 2>&1 && break
        stop "$wm_pid"
    done
    x wmctrl -m >/dev/null 2>&1 || { fail "the window manager did not start"; cat "$work/$wm.log"; continue; }
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u SESSION_MANAGER \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0" DISPLAY="$display" HOME="$work/$wm/home" \
        XDG_RUNTIME_DIR="$work/$wm/run" DBUS_SESSION_BUS_ADDRESS=disabled: "$program" >"$work/program.$wm.log" 2>&1 &
    app=$!
    started "$app"
    if eventually shown "$main_title"; then
        run_cases
    else
        fail "the main screen did not show"
    fi
    kill -0 "$app" 2>/dev/null || fail "the program ended on its own"
    if [ -s "$work/program.$wm.log" ]; then
        echo "--- what the program printed under $wm:"
        cat "$work/program.$wm.log"
    fi
    # This window manager's round is over: its processes end before the next one starts.
    for ((i = ${#pids[@]} - 1; i >= first_pid; i--)); do stop "${pids[i]}"; done
    echo "     $wm: $((EPOCHSECONDS - round_start)) s"
done

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

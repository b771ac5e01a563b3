#!/usr/bin/env bash
# Takes the program through its screens under the Orca screen reader, as a blind user does
# with the keyboard, and records everything Orca says.
#
# Everything runs privately: an Xvfb display with openbox, its own D-Bus session and
# accessibility bus, and a speech-dispatcher whose only output module appends each
# utterance to a file instead of speaking it. Orca's debug output goes to a terminal that
# `script` records, so every "SPEECH OUTPUT" line is in the log the moment it is spoken.
#
# Usage: scripts/screen-reader.sh [OUT_DIR]
#   OUT_DIR (default: build/screen-reader) receives
#     transcript.md   what Orca said after each step, step by step
#     orca.log        Orca's full debug output
#     utterances.txt  what reached speech-dispatcher, one utterance per line
#     *.png           a screenshot after some of the steps
# At the end it takes the whole test by keyboard, from Alt+T to the results, and counts the
# keys pressed and what Orca said meanwhile: utterances and characters.
# Environment: KALVORIN_DISPLAY (default :150), KALVORIN_PAUSE (seconds after each step,
# default 2), KALVORIN_NO_BUILD=1 to use the program already built in $KALVORIN_BUILD,
# KALVORIN_ANSWER_KEYS (default jn: "j" and "n" answer and go on; arrows: space or the right
# arrow answer, Down goes on, for programs without "j" and "n"), KALVORIN_MEASURE_ONLY=1 to
# skip the screen-by-screen tour and only take the test by keyboard.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}" xvfb xauth openbox xdotool x11-utils imagemagick dbus \
    at-spi2-core orca speech-dispatcher espeak-ng python3-pyatspi bsdutils
[ "${KALVORIN_NO_BUILD:-0}" = 1 ] || configure_and_build
program="$KALVORIN_BUILD/screens/kalvorin"
[ -x "$program" ] || fail "the program was not built: $program"

out="$(mkdir -p "${1:-$KALVORIN_BUILD/screen-reader}" && cd "${1:-$KALVORIN_BUILD/screen-reader}" && pwd)"
display="${KALVORIN_DISPLAY:-:150}"
pause="${KALVORIN_PAUSE:-2}"
answer_keys="${KALVORIN_ANSWER_KEYS:-jn}"
work="$(mktemp -d)"
pids=()  # servers in the order they started

stop() {  # stop PID: ends a process this script started and waits for it
    kill "$1" 2>/dev/null && wait "$1" 2>/dev/null || true
}
cleanup() {
    local i
    if [ -n "${program_pid:-}" ]; then stop "$program_pid"; fi
    # Orca first, so that `script` is still there to collect it.
    if [ -n "${script_pid:-}" ]; then
        for i in $(pgrep -P "$script_pid"); do kill "$i" 2>/dev/null || true; done
        for _ in $(seq 50); do kill -0 "$script_pid" 2>/dev/null || break; sleep 0.1; done
        stop "$script_pid"
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
    if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A home of its own, so that no user setting of Orca or speech-dispatcher takes part.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export DISPLAY="$display" LANG=de_DE.UTF-8 LC_ALL=
: >"$out/utterances.txt"

# speech-dispatcher: one generic module that writes instead of speaking.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$work"
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
DefaultLanguage "de"
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/record.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$out/utterances.txt"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
EOF

say "Starting Xvfb on $display, D-Bus, the accessibility bus and openbox"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 150); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $display (is the display taken?)"
eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
    { read -r address; read -r pid; echo "DBUS_SESSION_BUS_ADDRESS='$address' DBUS_SESSION_BUS_PID=$pid"; })"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

say "Starting speech-dispatcher and Orca"
# speech-dispatcher refuses to start in a locale that is not generated; it needs none.
LC_ALL=C.UTF-8 speech-dispatcher --run-single --communication-method unix_socket --socket-path default \
    --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" >"$work/speechd.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
# `orca --replace` ends every other Orca of this user: never run it beside someone else's.
# Orca also counts those that have ended and wait to be collected; give them a moment.
live_orcas() { ps -u "$(id -u)" -o stat=,comm= | awk '$2 == "orca" && $1 !~ /^Z/' | grep -q .; }
ended_orcas() { ps -u "$(id -u)" -o stat=,comm= | awk '$2 == "orca"' | grep -q .; }
live_orcas && fail "another Orca runs under this user; it would be ended by this one"
for _ in $(seq 60); do ended_orcas || break; sleep 0.5; done
script -qfc "orca --replace --debug-file=/dev/tty" "$out/orca.log" >/dev/null 2>&1 &
script_pid=$!
for _ in $(seq 100); do grep -q "SPEECH OUTPUT" "$out/orca.log" 2>/dev/null && break; sleep 0.2; done
grep -q "SPEECH OUTPUT" "$out/orca.log" || fail "Orca said nothing; see $out/orca.log"

say "Starting $program"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# What Orca has said so far, one line per utterance.
# Orca's echo of the keys pressed ("Tab ' {...}") is left out; what flat review reads ends
# in "'[{...}]" rather than "'{...}".
spoken() {
    grep -a "SPEECH OUTPUT: '" "$out/orca.log" | grep -av "' {'established" |
        sed -e "s/.*SPEECH OUTPUT: '//" -e "s/\r$//" -e "s/' \?\[\?{.*}\]\?$//" -e "s/'$//" || true
}

transcript="$out/transcript.md"
printf '# What Orca said\n\nProgram: %s\n' "$program" >"$transcript"
heard=0
# Writes what Orca said since the last step under a heading for this one.
record() {
    sleep "$pause"
    local now last=-1
    # On a busy machine Orca falls behind: wait until it has said nothing new for a while.
    for _ in $(seq 60); do
        now="$(spoken | wc -l)"
        [ "$now" = "$last" ] && break
        last=$now
        sleep 1.5
    done
    printf '\n### %s\n\n' "$1" >>"$transcript"
    spoken | tail -n +"$((heard + 1))" | head -n "$((now - heard))" | sed 's/^/    /' >>"$transcript"
    heard=$now
    spoken >"$work/spoken.txt"
}
# step TITLE KEY...: presses the keys one by one and records what Orca said.
step() {
    local title="$1" key
    shift
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
    record "$title"
}
# The screen whose caption starts with TITLE.
window() { xdotool search --onlyvisible --name "^$1" | tail -n 1; }
# Waits until Orca has worked through what it was given: its log has stopped growing.
settle() {
    local size last=-1
    for _ in $(seq 60); do
        size="$(stat -c %s "$out/orca.log")"
        [ "$size" = "$last" ] && return
        last=$size
        sleep 2
    done
}
# Answers every row of the questionnaire's page with the mouse, "nein" in even rows.
# Orca drops events when they come faster than it takes them, and with them what the next
# key brings: the clicks go at a pace it keeps up with, and the next step waits for it.
answer_page() {
    local w n top
    w="$(window Frageb)"
    for n in $(seq 0 19); do
        top=$((40 + 24 * (n % 5) + 136 * (n / 5)))
        xdotool mousemove --window "$w" $((n % 2 ? 55 : 31)) $((top + 7)) click 1
        sleep 0.5
    done
    settle
    heard="$(spoken | wc -l)"  # clicking is not what this walk listens to
}
shot() { import -display "$display" -window root "$out/$1.png"; }
# Adds what the accessibility bus holds for the program's active window to the transcript:
# each child's role and name, as flat review and mouse review find them. The system Python
# is the one with pyatspi.
tree() {
    printf '\n### %s: the accessibility tree\n\n' "$1" >>"$transcript"
    /usr/bin/python3 - >>"$transcript" 2>&1 <<'PY' || true
import pyatspi
from gi.repository import Gio, GLib

def language(app):
    """The program's language as the application reports it (AT-SPI Application.GetLocale)."""
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    None, 0, -1, None).unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        return bus.call_sync(app.app.bus_name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application",
                             "GetLocale", GLib.Variant("(u)", (5,)), None, 0, -1, None).unpack()[0]
    except Exception as error:
        return "unknown: %s" % error

for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != "kalvorin":
        continue
    for window in app:
        if window.getState().contains(pyatspi.STATE_ACTIVE):
            print("    %s: %s (language: %s)" % (window.getRoleName(), window.name, language(app)))
            for child in window:
                print("        %s: %s" % (child.getRoleName(), child.name))
                if window.name != "Fragebogen" or child.getIndexInParent() > 8:
                    continue
                # The first rows' answers, with the key that answers (the press action's key binding).
                for answer in child:
                    try:
                        key = answer.queryAction().getKeyBinding(0)
                    except NotImplementedError:
                        key = ""
                    print("            %s: %s, %s, key: %s" % (answer.getRoleName(), answer.name, answer.description, key))
PY
}

close_results() {
    local w
    if w="$(window "Ergebnis")" && [ -n "$w" ]; then
        xdotool mousemove --window "$w" 637 440 click 1  # "beenden"
        record "A click on beenden closes the results and the questionnaire"
    fi
}

# The screens one by one: what Orca says at each step.
tour() {
    shot main
    tree "The main screen"
    step "Tab through the main screen" Tab Tab Tab Tab Tab
    step "Alt+C opens the about box" alt+c
    step "Alt+O closes it" alt+o
    step "Alt+4 opens the overview" alt+4
    shot overview
    tree "The overview"
    step "Alt+S opens the sanguine profile" alt+s
    shot profile
    tree "The sanguine profile"
    step "Tab" Tab
    shot profile-tab
    step "Tab" Tab
    step "Tab" Tab
    step "Tab" Tab
    step "Tab" Tab
    step "Tab" Tab
    step "Shift+Tab" shift+Tab
    step "Escape closes the profile" Escape
    step "Alt+E closes the overview" alt+e
    step "Alt+T opens the questionnaire" alt+t
    shot questionnaire
    step "Space answers row 1 with ja" space
    step "Down" Down
    step "Right answers row 2 with nein" Right
    step "Up goes back to row 1, answered ja" Up
    step "Shift+Tab goes to weiter" shift+Tab
    shot questionnaire-weiter
    step "Tab goes back to row 1" Tab
    step "Down" Down
    step "Down goes to row 3, unanswered" Down
    shot questionnaire-focus
    step "j answers row 3 with ja and goes on to row 4" j
    step "Alt+W with rows unanswered opens the message" alt+w
    shot message
    step "Enter closes the message" Return
    shot questionnaire-after-message
    tree "The questionnaire"
    # Flat review, desktop layout: the line under review, the next lines, the line before.
    step "Flat review: KP_8 reads the line" KP_8
    step "KP_9 reads the next line" KP_9
    step "KP_9 reads the next line" KP_9
    step "KP_7 reads the line before" KP_7
    step "j and n answer rows 4 to 9" j n j n j n
    step "Escape closes the questionnaire on row 10" Escape
    step "Alt+T opens it again" alt+t
    answer_page
    step "Alt+W turns to page 2" alt+w
    shot page2
    step "Down" Down
    step "Alt+W on page 2 with nothing answered opens the message" alt+w
    step "Escape closes the message" Escape
    for page in 2 3 4; do
        answer_page
        xdotool key --clearmodifiers alt+w
        sleep "$pause"
        settle
    done
    record "Pages 2 to 4 answered with the mouse, Alt+W after each: the results"
    shot results
    tree "The results"
    step "Escape on the results" Escape
    shot results-after-escape
    close_results
}

for _ in $(seq 50); do xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break; sleep 0.2; done
record "The program starts: the main screen"
[ "${KALVORIN_MEASURE_ONLY:-0}" = 1 ] || tour

# The whole test by keyboard, as fast as a listener who knows the program: what it costs in
# keys and in speech, from Alt+T to the results as they open.
record "Before the whole test by keyboard"
from="$heard"
presses=0
# Presses a key and, like a listener, waits until Orca has said what the key brought.
press() {
    local before now last=
    before="$(spoken | wc -l)"
    xdotool key --clearmodifiers "$1"
    presses=$((presses + 1))
    for _ in $(seq 20); do
        sleep 0.8
        now="$(spoken | wc -l)"
        [ "$now" != "$before" ] && [ "$now" = "$last" ] && break
        last=$now
    done
}
press alt+t
for page in 1 2 3 4; do
    for n in $(seq 0 19); do
        if [ "$answer_keys" = jn ]; then
            press "$( ((n % 2)) && echo n || echo j)"
        else
            press "$( ((n % 2)) && echo Right || echo space)"
            if ((n < 19)); then press Down; fi
        fi
    done
    press alt+w
    sleep "$pause"
done
record "The whole test by keyboard ($answer_keys), from Alt+T to the results"
/usr/bin/python3 - "$presses" >>"$transcript" <<PY
import sys
lines = open("$work/spoken.txt", encoding="utf-8").read().splitlines()[$from:$heard]
print("\nKeys pressed: %s. Utterances: %d. Characters spoken: %d." % (sys.argv[1], len(lines), sum(len(l) for l in lines)))
PY
shot results
tree "The results after the test by keyboard"
for _ in 1 2 3 4 5 6; do step "Tab on the results" Tab; done
shot results-tab
close_results
step "Alt+E ends the program" alt+e
for _ in $(seq 25); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done

say "Transcript: $transcript"
cat "$transcript"

# Shared by the real-window tests, sourced, not run: the tally of checks, the wait for a
# condition, and, for the tests under Wayland compositors, the program's screens as the test
# reads them and the keys of a whole test.
# Set before sourcing: `tally_label`, the name in front of each line of the tally, and
# `wait_seconds`. The screens' checks call `windows`, a function of the sourcing test that
# lists the program's windows shown as "title<TAB>focused" (1 for the one with the keyboard),
# oldest first.

# CTest ends a test that ran out of time with SIGKILL to each process of its tree, and then no
# trap runs: a janitor in a session of its own waits for the test to end and removes what it
# left of its work folder WORK: the process groups listed in WORK.pids, the X displays whose
# numbers WORK/display lists, and the folder. After a normal end there is nothing left to do.
start_janitor() { setsid -f bash -c "$(declare -f janitor); janitor $$ '$1'" </dev/null >/dev/null 2>&1; }
janitor() {
    while kill -0 "$1" 2>/dev/null; do sleep 1; done
    [ -d "$2" ] || exit 0
    local pid n owner
    for pid in $(cat "$2.pids" 2>/dev/null); do kill -KILL -- "-$pid" 2>/dev/null; done
    sleep 1
    for n in $(cat "$2/display" 2>/dev/null); do
        owner="$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")"
        { [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; } || rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
    done
    rm -rf "$2" "$2.pids"
}

passed=0
failed=0
ok() { passed=$((passed + 1)); echo "ok   $tally_label: $*"; }
fail() { failed=$((failed + 1)); echo "FAIL $tally_label: $*"; }
check() {
    local name="$1"
    shift
    if "$@"; then ok "$name"; else fail "$name"; fi
}

# Retries a condition until it holds, for up to $wait_seconds: the condition is what is waited
# for, not the time, so a deadline far beyond what a quiet machine needs costs nothing.
eventually() {
    local deadline=$((EPOCHSECONDS + wait_seconds))
    until "$@"; do
        [ "$EPOCHSECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Each screen's title from its start, as a pattern.
main_title='www\.kalvorin\.example$'
overview_title='Die 4 Temperamente'
about_title='www\..* --- '
questionnaire_title='Frageb'
message_title='Mitteilung'
results_title='Ergebnis'
sanguine_title='Sanguiniker'
shown() { windows | awk -F '\t' -v re="^$1" '$1 ~ re { found = 1 } END { exit !found }'; }
hidden() { ! shown "$1"; }
# The window whose title starts so has the keyboard.
focused() { windows | awk -F '\t' -v re="^$1" '$1 ~ re && $2 == 1 { found = 1 } END { exit !found }'; }
count() { windows | wc -l; }
shown_screens() { windows | cut -c1-24 | tr "\t\n" "=|"; }

# The screens that open from the main screen: "key|title|name".
main_screen_openings=("alt+4|$overview_title|overview" "alt+c|$about_title|about"
    "alt+t|$questionnaire_title|questionnaire")
# Types a key on the main screen and checks that the screen it opens has the keyboard. Calls
# `type_keys` (keys as xdotool names them) and `shoot` (a screenshot by that name) of the test.
opens_on_key() {
    local key="$1" title="$2" name="$3"
    eventually focused "$main_title" || fail "the main screen has the keyboard before $key"
    type_keys "$key"
    eventually focused "$title" && ok "$name opens on $key, with the keyboard" ||
        fail "$name opens on $key, with the keyboard (shown: $(shown_screens))"
    shoot "$name"
}

# The whole test across the incomplete-page message, into the array `keys`: Alt+T, nineteen
# answers, Return (the message opens), Return (it closes), the twentieth answer, Return, then
# pages 2 to 4, 87 keys as xdotool names them. (Their result lines are checked headless: "leans
# melancholic" among the complete runs.)
whole_test_keys() {
    local pages=(jnnjjjjjnnnjjjjjjnjj jnjjjjnjnjjjjnnjjnnn njjjjjnjnnnnnjnjjjjj jjnjnjnnnnnjjnnnjjnj) page row
    keys=(alt+t)
    for page in 0 1 2 3; do
        for row in $(seq 0 19); do
            [ "$page$row" = 019 ] && keys+=(Return Return)
            keys+=("${pages[page]:row:1}")
        done
        keys+=(Return)
    done
}

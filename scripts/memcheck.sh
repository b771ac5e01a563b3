#!/usr/bin/env bash
# Valgrind memcheck of the real screens, headless: one scripted complete run (the
# questionnaire test that answers every page and reads the results), then a short monkey
# run through every screen. Fails on any memcheck error and on definite leaks; what Qt and
# fontconfig keep until exit is suppressed in .ci/valgrind.supp, each entry with its reason.
# Builds in $KALVORIN_BUILD (default build/, release with debug info).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}" "${KALVORIN_PACKAGES_TEST[@]}"
configure_and_build -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"

memcheck() {
    local started=$SECONDS
    say "valgrind memcheck: $*"
    env QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL= \
        valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --num-callers=40 \
        --suppressions="$KALVORIN_ROOT/.ci/valgrind.supp" "$@" || fail "memcheck found errors or leaks in: $*"
    echo "memcheck took $((SECONDS - started)) s"
}

memcheck "$KALVORIN_BUILD/tests/screens/screen_tests" --gtest_filter='QuestionnaireTest.AllYes*'
memcheck "$KALVORIN_BUILD/tests/monkey/kalvorin_monkey" "${KALVORIN_MEMCHECK_MONKEY_EVENTS:-1000}" 1
say "memcheck: no errors, no definite leaks"

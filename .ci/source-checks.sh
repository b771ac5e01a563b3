#!/usr/bin/env bash
# The checks of the source tree that need no build, with the tools of the Debian release they
# run on: every C++ file formatted as .clang-format says, and the README's hand build
# installing every package the scripts install. .ci/run runs them on this machine, and
# .ci/debian13.sh in its Debian 13 root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/common.sh

say "Formatting: every C++ file as .clang-format says"
install_packages clang-format
clang-format --version
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

say "The README's hand build installs every package the scripts install"
readme_packages=" $(sed -n '/^apt-get update && apt-get install/,/^```/p' README.md | tr -d '\\' | tr -s ' \n' ' ') "
for p in "${KALVORIN_PACKAGES_RUN[@]}" "${KALVORIN_PACKAGES_TEST[@]}"; do
    [[ "$readme_packages" == *" $p "* ]] || fail "the README's apt-get line lacks $p"
done
echo "The README's apt-get line has all $((${#KALVORIN_PACKAGES_RUN[@]} + ${#KALVORIN_PACKAGES_TEST[@]})) packages"

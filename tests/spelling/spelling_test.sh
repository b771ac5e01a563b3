#!/usr/bin/env bash
# Spell-checks every German text the program shows with hunspell's German dictionary; the
# words of the allow-list count as correct. Fails, naming each unknown word and where it
# stands, if hunspell finds anything.
# Usage: spelling_test.sh COLLECT_TEXTS DESKTOP_FILE METAINFO_FILE ALLOWED_WORDS
set -euo pipefail
collect="$1" desktop="$2" metainfo="$3" allowed="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v hunspell >/dev/null || { echo "FAIL: hunspell is not installed (Debian: hunspell hunspell-de-de)"; exit 1; }
hunspell -d de_DE -l </dev/null >/dev/null 2>&1 ||
    { echo "FAIL: hunspell has no de_DE dictionary (Debian: hunspell-de-de)"; exit 1; }

"$collect" "$desktop" "$metainfo" >"$work/texts"
count="$(wc -l <"$work/texts")"
# 80 statements and the profiles' lines alone are well over 300 texts.
[ "$count" -ge 300 ] || { echo "FAIL: only $count texts collected"; exit 1; }

# The allow-list without its comments is hunspell's personal dictionary.
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$allowed" >"$work/allowed.dic"

# The captions' dashes and arrows ("---", "-->") are no words.
cut -f2- "$work/texts" | sed -E -e ':dash' -e 's#(^|[[:space:]])-+>?([[:space:]]|$)#\1 \2#' -e 't dash' |
    LC_ALL=C.UTF-8 hunspell -i UTF-8 -d de_DE -p "$work/allowed.dic" -l | sort -u >"$work/unknown"

if [ -s "$work/unknown" ]; then
    while IFS= read -r word; do
        echo "FAIL: unknown word \"$word\" in:"
        grep -F -- "$word" "$work/texts" | sed 's/^/    /'
    done <"$work/unknown"
    exit 1
fi
echo "$count texts checked, no unknown words"

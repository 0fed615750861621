#!/usr/bin/env bash
# zolvar-cli's bash completion, run in bash as bash runs it on Tab: each case is a
# command line whose last word is being completed, and the words offered.
#   completion_test.sh COMPLETION_FILE ZOLVAR_CLI
set -uo pipefail
source "$1"
# The completion asks the program it completes for the methods.
PATH="$(cd "$(dirname "$2")" && pwd):$PATH"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir letters
touch trpl_000000000001.sfr knsh_050324090703.sfr note.txt letter_trpl_000000000001.dat

# The words offered for the command line "zolvar-cli $1", sorted, one line.
offered() {
    local line="zolvar-cli $1"
    read -r -a COMP_WORDS <<<"$line"
    # A line ending in a blank completes a new, empty word.
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _zolvar_cli zolvar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' ' -
}

status=0
check() {
    local got
    got=$(offered "$1")
    if [ "$got" != "$2" ]; then
        echo "zolvar-cli $1<Tab>: offered '$got', expected '$2'"
        status=1
    fi
}

check "" "analyze crack decipher encipher identify open save table"
check "de" "decipher"
check "-" "--help --list-methods --version"
# Every method the tool lists, by code and by entry (its blanks escaped); the six
# the list began with among them.
every=$("$2" --list-methods | tr '\t' '\n' | sed 's/ /\\ /g' | LC_ALL=C sort | paste -sd' ' -)
for word in grkv knsh shkt shsd shvg trpl 'греческий\ квадрат' 'книжный\ шифр' триплет 'шифр\ Виженера' \
    'шифр\ сдвига' штакетник; do
    [[ " $every " == *" $word "* ]] || { echo "--list-methods lacks $word"; status=1; }
done
check "encipher " "$every"
check "encipher sh" "shkt shsd shvg"
check "decipher ши" "шифр\\ Виженера шифр\\ сдвига"
check "table гр" "греческий\\ квадрат"
check "encipher trpl -" "--key --strict --table --utf8"
check "table trpl -" "--key"
check "save knsh --" "--base --key --strict --table --utf8"
check "open -" "--strict --utf8"
check "encipher trpl --table " "knsh_050324090703.sfr letters trpl_000000000001.sfr"
check "save trpl --base b --table t" "trpl_000000000001.sfr"
check "open " "letter_trpl_000000000001.dat letters"
check "encipher shkt --utf8 no" "note.txt"
check "encipher --table trpl_000000000001.sfr trpl " "knsh_050324090703.sfr letter_trpl_000000000001.dat letters note.txt trpl_000000000001.sfr"
check "save trpl --base " ""
check "encipher shkt note.txt " ""
check "table trpl " ""
check "open x.dat " ""
check "encipher shvg --key " "$(date +%d%m%Y)"
check "crack sh" "shkt shsd shvg"
check "crack a" "auto"
check "encipher a" ""
check "crack knsh -" "--crib --out --seconds --seed --strict --utf8"
check "crack knsh --out " "knsh_050324090703.sfr letters trpl_000000000001.sfr"
check "crack knsh --seconds " ""
check "analyze -" "--strict --utf8"
check "analyze no" "note.txt"
check "analyze note.txt " ""
check "identify -" "--strict --utf8"
check "identify no" "note.txt"
exit $status

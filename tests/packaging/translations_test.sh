#!/usr/bin/env bash
# An install of the build speaks Russian to Russian users wherever it lies: the
# companion tool installed into a scratch prefix, and then moved elsewhere, gives
# its help and usage errors in Russian under ru_RU.UTF-8 and in English under
# C.UTF-8, and man finds and renders its Russian manual page without a warning.
#   translations_test.sh BUILD_FOLDER VERSION
# Exits 77 (skipped) when the catalogue was not built (no msgfmt), or the
# ru_RU.UTF-8 locale or man is missing.
set -euo pipefail
build=$1 version=$2
[ -f "$build/locale/ru/LC_MESSAGES/zolvar-cli.mo" ] || { echo "no catalogue was built (msgfmt missing)"; exit 77; }
locale -a | grep -qix 'ru_RU\.utf-\?8' || { echo "the ru_RU.UTF-8 locale is not installed"; exit 77; }
command -v man >/dev/null || { echo "man is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
# Where it was installed is nowhere in the tool: an unpacked or moved tree works.
mv "$work/installed" "$work/moved"
prefix=$work/moved
tool=$prefix/bin/zolvar-cli
in_locale() { env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$1" "${@:2}"; }

status=0
first_line() { head -n 1 <<<"$1"; }
help=$(in_locale ru_RU.UTF-8 "$tool" --help)
[[ $(first_line "$help") == "Использование: zolvar-cli encipher МЕТОД "* ]] ||
    { echo "the installed tool's help under ru_RU.UTF-8: $(first_line "$help")"; status=1; }
help=$(in_locale C.UTF-8 "$tool" --help)
[[ $(first_line "$help") == "Usage: zolvar-cli encipher METHOD "* ]] ||
    { echo "the installed tool's help under C.UTF-8: $(first_line "$help")"; status=1; }
error=$(in_locale ru_RU.UTF-8 "$tool" encipher shkt --bogus 2>&1 >/dev/null) && code=0 || code=$?
[ "$code" = 2 ] && [ "$(first_line "$error")" = "zolvar-cli: неизвестный параметр --bogus" ] ||
    { echo "the installed tool's usage error under ru_RU.UTF-8 (status $code): $(first_line "$error")"; status=1; }

# man finds the Russian page for a Russian user and the English one otherwise;
# the Russian page renders cleanly, with help2man's Russian headings over the
# Russian help, and names the version.
if [ ! -f "$build/man/ru/zolvar-cli.1.gz" ]; then
    echo "no Russian manual page was built (help2man, gzip or the locale missing): not checked"
    exit $status
fi
page=$prefix/share/man/ru/man1/zolvar-cli.1.gz
found=$(in_locale C.UTF-8 env MANPATH="$prefix/share/man" man -w -L ru zolvar-cli || true)
[ "$found" = "$page" ] || { echo "man -L ru found '$found', not $page"; status=1; }
found=$(in_locale ru_RU.UTF-8 env MANPATH="$prefix/share/man" man -w zolvar-cli || true)
[ "$found" = "$page" ] || { echo "man under ru_RU.UTF-8 found '$found', not $page"; status=1; }
found=$(in_locale C.UTF-8 env MANPATH="$prefix/share/man" man -w zolvar-cli || true)
[ "$found" = "$prefix/share/man/man1/zolvar-cli.1.gz" ] || { echo "man under C.UTF-8 found '$found'"; status=1; }
[ -f "$page" ] || exit 1
text=$(LC_ALL=ru_RU.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/warnings")
if [ -s "$work/warnings" ]; then echo "the Russian page renders with warnings:"; cat "$work/warnings"; status=1; fi
for heading in ИМЯ ОБЗОР ОПИСАНИЕ ПАРАМЕТРЫ "КОД ВОЗВРАТА" ФАЙЛЫ ПРИМЕРЫ "СМОТРИТЕ ТАКЖЕ"; do
    grep -q "^$heading\$" <<<"$text" || { echo "the Russian page has no $heading section"; status=1; }
done
grep -qE "zolvar-cli +encipher +МЕТОД" <<<"$text" || { echo "the Russian page's synopsis is not the Russian usage"; status=1; }
grep -q "^zolvar-cli $version " <<<"$(tail -n 1 <<<"$text")" || { echo "the Russian page does not name $version"; status=1; }
exit $status

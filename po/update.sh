#!/usr/bin/env bash
# The companion tool's message template and translations, kept in step with its
# sources.
#   po/update.sh           refresh zolvar-cli.pot from the sources and merge it into
#                          every translation; then translate what msgmerge marks
#                          new or fuzzy
#   po/update.sh --check   change nothing; fail if the template is stale or a
#                          translation lacks a text the sources have (what the
#                          packaging tests run)
# Exits 77 (skipped) with --check when gettext's tools are not installed.
set -euo pipefail
po=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$po")
check=false
[ "${1:-}" = --check ] && check=true
if $check; then
    for tool in xgettext msgcmp; do
        command -v $tool >/dev/null || { echo "$tool is not installed (gettext)"; exit 77; }
    done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The references name the file only: a line moved in a source leaves the catalogue
# as it is, so a new text costs only its own lines.
# The help quotes Russian button names, so some texts hold non-ASCII characters:
# xgettext warns about each, which says nothing new; its output is shown only
# when it fails.
version=$(sed -n 's/^project(Zolvar VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
(cd "$root" && LC_ALL=C.UTF-8 xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=Translatable --add-location=file \
    --package-name=zolvar-cli --package-version="$version" --msgid-bugs-address=developers@zolvar.org \
    --copyright-holder="The Zolvar developers" --sort-by-file --output="$work/zolvar-cli.pot" src/cli/*.cpp) \
    >"$work/xgettext.log" 2>&1 || { cat "$work/xgettext.log"; exit 1; }
sed -i '1s/.*/# Messages of zolvar-cli, the companion tool of Zolvar./' "$work/zolvar-cli.pot"

if ! $check; then
    # A template that says nothing new keeps its date, so that a run over an
    # unchanged tree changes nothing.
    undated() { grep -v '^"POT-Creation-Date: ' "$1"; }
    if [ -f "$po/zolvar-cli.pot" ] && cmp -s <(undated "$po/zolvar-cli.pot") <(undated "$work/zolvar-cli.pot"); then
        cp "$po/zolvar-cli.pot" "$work/zolvar-cli.pot"
    fi
    cp "$work/zolvar-cli.pot" "$po/zolvar-cli.pot"
    for translation in "$po"/*.po; do
        msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$translation" "$po/zolvar-cli.pot"
    done
    exit 0
fi

# msgcmp fails on a text of the second file that the first lacks; untranslated
# and fuzzy entries count as lacking.
status=0
msgcmp --use-untranslated "$po/zolvar-cli.pot" "$work/zolvar-cli.pot" ||
    { echo "po/zolvar-cli.pot lacks texts of the sources: run po/update.sh"; status=1; }
msgcmp --use-untranslated "$work/zolvar-cli.pot" "$po/zolvar-cli.pot" ||
    { echo "po/zolvar-cli.pot holds texts the sources no longer have: run po/update.sh"; status=1; }
for translation in "$po"/*.po; do
    msgcmp "$translation" "$work/zolvar-cli.pot" ||
        { echo "$(basename "$translation") lacks translations: run po/update.sh and translate"; status=1; }
done
exit $status

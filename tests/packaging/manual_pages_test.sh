#!/usr/bin/env bash
# The manual pages the build made render without a warning, carry the sections
# their include files add and name the project's version.
#   manual_pages_test.sh MAN_FOLDER VERSION PAGE...
# Exits 77 (skipped) when help2man was missing at build time or man is missing.
set -euo pipefail
folder=$1 version=$2
shift 2
command -v man >/dev/null || { echo "man is not installed"; exit 77; }
[ -d "$folder" ] || { echo "no manual pages were built (help2man missing)"; exit 77; }
status=0
for page in "$@"; do
    file=$folder/$page.1.gz
    if [ ! -f "$file" ]; then echo "$file is missing"; status=1; continue; fi
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$folder/$page.warnings")
    if [ -s "$folder/$page.warnings" ]; then
        echo "$page(1) renders with warnings:"; cat "$folder/$page.warnings"; status=1
    fi
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "SEE ALSO"; do
        grep -q "^$heading\$" <<<"$text" || { echo "$page(1) has no $heading section"; status=1; }
    done
    grep -q "^$page $version " <<<"$(tail -n 1 <<<"$text")" || { echo "$page(1) does not name version $version"; status=1; }
    # The Russian words of the help survive (help2man drops them outside a UTF-8 locale).
    grep -q "Шифровальщик Zolvar" <<<"$text" || { echo "$page(1) lost its Russian words"; status=1; }
done
exit $status

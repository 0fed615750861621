#!/usr/bin/env bash
# The AppStream metadata's releases are the Debian changelog's entries: the same
# versions, newest first, each with the day its changelog entry was signed; the
# newest is the project's version.
#   releases_test.sh METAINFO_FILE CHANGELOG VERSION
# Exits 77 (skipped) when xmllint is not installed.
set -euo pipefail
metainfo=$1 changelog=$2 version=$3
command -v xmllint >/dev/null || { echo "xmllint is not installed"; exit 77; }

# "1.0.0 2026-12-15", one line per entry, newest first. A changelog entry opens
# with "zolvar (VERSION) ..." and closes with " -- NAME <MAIL>  Tue, 15 Dec 2026 12:00:00 +0000";
# the day is taken as written, whatever its time zone.
from_changelog=$(
    while IFS= read -r line; do
        if [[ $line =~ ^zolvar\ \(([^\)]+)\) ]]; then
            entry=${BASH_REMATCH[1]}
        elif [[ $line =~ ^\ --\ .*\>\ \ [A-Z][a-z]{2},\ ([0-9]{1,2}\ [A-Z][a-z]{2}\ [0-9]{4})\  ]]; then
            echo "$entry $(LC_ALL=C date -u -d "${BASH_REMATCH[1]}" +%F)"
        fi
    done <"$changelog"
)
count=$(xmllint --xpath 'count(/component/releases/release)' "$metainfo")
from_metainfo=$(
    for ((i = 1; i <= count; i++)); do
        xmllint --xpath "concat(/component/releases/release[$i]/@version, ' ', /component/releases/release[$i]/@date)" "$metainfo"
        echo
    done
)
status=0
if [ -z "$from_changelog" ]; then echo "no entries read from $changelog"; status=1; fi
if [ "$from_metainfo" != "$from_changelog" ]; then
    echo "the metadata's releases:"; echo "${from_metainfo:-(none)}"
    echo "differ from the changelog's entries:"; echo "$from_changelog"
    status=1
fi
newest=$(head -n 1 <<<"$from_metainfo" | cut -d' ' -f1)
[ "$newest" = "$version" ] || { echo "the newest release is '$newest', not $version"; status=1; }
exit $status

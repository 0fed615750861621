#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators with nothing
# to say, not even a pedantic hint, and name each other.
#   metadata_test.sh DESKTOP_FILE METAINFO_FILE
# Exits 77 (skipped) when a validator is not installed.
set -euo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
    command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
status=0
said=$(desktop-file-validate "$desktop" 2>&1) || status=1
if [ -n "$said" ]; then echo "$said"; status=1; fi
# appstreamcli closes with its verdict even when it has nothing to say; a pedantic
# hint alone changes that line ("successful: pedantic: 1") without failing.
said=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || status=1
if grep -v -e '^$' -e 'Validation was successful\.$' <<<"$said" >/dev/null; then
    echo "$said"; status=1
fi
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    { echo "the metadata does not launch $(basename "$desktop")"; status=1; }
exit $status

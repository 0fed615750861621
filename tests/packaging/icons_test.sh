#!/usr/bin/env bash
# The committed PNG icons are what make_icons.sh renders from the SVG today: an
# edited drawing whose PNGs were not made again fails here.
#   icons_test.sh ICON_FOLDER
# Exits 77 (skipped) when rsvg-convert is not installed.
set -euo pipefail
icons=$1
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is not installed"; exit 77; }
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$icons/make_icons.sh" "$fresh"
status=0
for size in 16 32 48 64 128 256; do
    png=hicolor/${size}x${size}/apps/zolvar.png
    cmp -s "$fresh/$png" "$icons/$png" || { echo "$png differs from the drawing: run make_icons.sh"; status=1; }
done
cmp -s "$fresh/zolvar.png" "$icons/zolvar.png" || { echo "zolvar.png differs from the drawing: run make_icons.sh"; status=1; }
exit $status

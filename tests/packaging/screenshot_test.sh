#!/usr/bin/env bash
# The screenshot program writes a PNG of the encoder window.
#   screenshot_test.sh ZOLVAR_SCREENSHOT
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work/encoder.png"
# A PNG: its signature, then a picture wider than the start window.
[ "$(head -c 8 "$work/encoder.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; exit 1; }
width=$((16#$(od -An -tx1 -j16 -N4 "$work/encoder.png" | tr -d ' \n')))
[ "$width" -gt 396 ] || { echo "a picture $width pixels wide"; exit 1; }

#!/usr/bin/env bash
# Renders the icon drawn in zolvar.svg to the PNG sizes desktops look for
# (hicolor/NxN/apps/zolvar.png) and to the window icon compiled into the program
# (zolvar.png, 64 pixels). Needs rsvg-convert (Debian librsvg2-bin). The PNGs are
# committed; run this after changing the drawing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
for size in 16 32 48 64 128 256; do
    mkdir -p "$out/hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" "$here/zolvar.svg" -o "$out/hicolor/${size}x${size}/apps/zolvar.png"
done
cp "$out/hicolor/64x64/apps/zolvar.png" "$out/zolvar.png"

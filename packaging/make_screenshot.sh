#!/usr/bin/env bash
# Makes the screenshot the AppStream metadata shows: the encoder window drawn by
# the program itself under the offscreen platform, with the fonts the package
# depends on. Run from anywhere after a build: packaging/make_screenshot.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cmake --build "$build" --target zolvar_screenshot
QT_QPA_PLATFORM=offscreen "$build/zolvar_screenshot" "$top/resources/screenshots/encoder.png"

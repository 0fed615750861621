#!/usr/bin/env bash
# A program answers --version with its name and the project's version alone and
# exits 0, and its --help mentions --version.
#   version_test.sh PROGRAM NAME VERSION
set -euo pipefail
program=$1 name=$2 version=$3
out=$("$program" --version)
if [ "$out" != "$name $version" ]; then
    echo "$program --version printed '$out', not '$name $version'"
    exit 1
fi
help=$("$program" --help)
if ! grep -q -- "--version" <<<"$help"; then
    echo "$program --help does not mention --version"
    exit 1
fi
echo "$out"

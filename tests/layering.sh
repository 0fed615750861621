#!/usr/bin/env bash
# Each folder of src/ includes only its own headers and those of the layers below
# it (core <- ciphers <- model <- analysis <- files <- ui, cli; app over ui), and
# only ui and app see Qt. The linker catches a call that goes the wrong way; this
# catches an include, which may slip past the linker when all it uses is inline.
set -euo pipefail
src=${1:?usage: layering.sh SRC_FOLDER}

below() {
    case $1 in
        core) echo "core" ;;
        ciphers) echo "core ciphers" ;;
        model) echo "core ciphers model" ;;
        analysis) echo "core ciphers model analysis" ;;
        files) echo "core ciphers model analysis files" ;;
        cli) echo "core ciphers model analysis files cli" ;;
        ui) echo "core ciphers model analysis files ui" ;;
        app) echo "core ciphers model analysis files ui app" ;;
    esac
}

status=0
for layer in core ciphers model analysis files cli ui app; do
    for file in "$src/$layer"/*.h "$src/$layer"/*.cpp; do
        [ -e "$file" ] || continue
        for used in $(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$file" | sort -u); do
            case " $(below "$layer") " in
                *" $used "*) ;;
                *) echo "$file includes a header of $used/, above $layer/"; status=1 ;;
            esac
        done
        if [ "$layer" != ui ] && [ "$layer" != app ] && grep -q '^#include <Q' "$file"; then
            echo "$file includes Qt, which only ui/ and app/ may"
            status=1
        fi
    done
done
exit $status

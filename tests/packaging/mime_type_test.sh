#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop there would
# open Zolvar's ciphertext files in Zolvar: the MIME package file is sound, its
# globs give a ciphertext name the type (even beside another package's "*.dat")
# and claim no other ".dat", the desktop entry and the AppStream metadata name
# the type, and, where GLib's gio is at hand, opening a ciphertext file runs
# "zolvar FILE".
#   mime_type_test.sh CMAKE BUILD_FOLDER
# Exits 77 (skipped) when xmllint or update-mime-database is not installed.
set -euo pipefail
cmake=$1 build=$2
for tool in xmllint update-mime-database; do
    command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

type=application/x-zolvar-ciphertext
package=$prefix/share/mime/packages/zolvar.xml
desktop=$prefix/share/applications/zolvar.desktop
metainfo=$prefix/share/metainfo/org.zolvar.zolvar.metainfo.xml
status=0
fail() { echo "$*"; status=1; }

# The package file alone: the database is the system's to build (the .deb leaves it
# to shared-mime-info's trigger), so nothing else lies under share/mime.
[ -f "$package" ] || { echo "the install lacks share/mime/packages/zolvar.xml"; exit 1; }
others=$(cd "$prefix/share/mime" && find . -type f ! -path './packages/*')
[ -z "$others" ] || fail "the install carries MIME database files: $others"
xmllint --noout "$package" || status=1
xpath() { xmllint --xpath "$1" "$package" 2>/dev/null || true; }
[ "$(xpath 'string(/*[local-name()="mime-info"]/*[local-name()="mime-type"]/@type)')" = "$type" ] ||
    fail "zolvar.xml does not define $type"
[ -n "$(xpath '//*[local-name()="comment"][not(@xml:lang)]/text()')" ] || fail "zolvar.xml has no English comment"
[ -n "$(xpath '//*[local-name()="comment"][@xml:lang="ru"]/text()')" ] || fail "zolvar.xml has no Russian comment"

# The desktop entry takes the file and claims the type; the metadata names it too.
grep -qx 'Exec=zolvar %f' "$desktop" || fail "the desktop entry does not pass a file: $(grep '^Exec=' "$desktop")"
grep -q "^MimeType=\(.*;\)\?$type;" "$desktop" || fail "the desktop entry does not name $type"
grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the AppStream metadata does not provide $type"

# Builds the database of a data folder; update-mime-database reports a bad package
# file on its output yet exits 0, so any word from it fails.
build_database() {
    local said
    said=$(XDG_DATA_DIRS=$1 update-mime-database "$1/mime" 2>&1) || { echo "$said"; return 1; }
    [ -z "$said" ] || { echo "update-mime-database $1/mime: $said"; return 1; }
}
build_database "$prefix/share" || status=1

# Another program's package claiming every ".dat" at the usual weight.
other=$work/other/share
mkdir -p "$other/mime/packages"
cat >"$other/mime/packages/other.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-data">
    <comment>Other program's data</comment>
    <glob pattern="*.dat"/>
  </mime-type>
</mime-info>
EOF
build_database "$other" || status=1

# The type the globs2 tables of the given data folders give a file name, as the
# shared MIME database describes the lookup: a case-sensitive glob matches the name
# as it is, any other the name in lower case; the highest weight wins, then the
# longest pattern. update-mime-database follows each case-sensitive line with the
# same glob unflagged, for readers that know no flags; readers that do skip it.
# Empty when no glob matches.
type_of() {
    local name=$1 lower best_weight=-1 best_length=-1 best_type='' folder
    lower=${name,,}
    shift
    for folder in "$@"; do
        local weight mime pattern flags flagged=
        while IFS=: read -r weight mime pattern flags; do
            [[ $weight == \#* ]] && continue
            if [ -n "$flags" ]; then
                flagged=$weight:$mime:$pattern
            elif [ "$weight:$mime:$pattern" = "$flagged" ]; then
                continue
            fi
            if [[ ,$flags, == *,cs,* ]]; then
                # shellcheck disable=SC2053  # the pattern is a glob
                [[ $name == $pattern ]] || continue
            else
                # shellcheck disable=SC2053
                [[ $lower == $pattern ]] || continue
            fi
            if ((weight > best_weight || (weight == best_weight && ${#pattern} > best_length))); then
                best_weight=$weight best_length=${#pattern} best_type=$mime
            fi
        done <"$folder/mime/globs2"
    done
    printf '%s' "$best_type"
}

# File names and whether they are Zolvar's: one ciphertext name per method, the
# encoder window's default base, a Russian base with a blank; then names that are
# not: other ".dat" files, a method code in the wrong case or place, a table file.
cases=(
    "letter_shkt_000000000001.dat yes"
    "letter_trpl_000000000001.dat yes"
    "letter_grkv_050324090703.dat yes"
    "letter_shsd_050324090703.dat yes"
    "letter_shvg_050324090703.dat yes"
    "letter_knsh_050324090703.dat yes"
    "Mycrypto_shkt_000000000001.dat yes"
    "_shkt_000000000001.dat yes"
    "мой текст_trpl_000000000001.dat yes"
    "notes.dat no"
    "winmail.dat no"
    "letter_TRPL_000000000001.dat no"
    "LETTER_TRPL_000000000001.DAT no"
    "letter_trpl_000000000001.dat.bak no"
    "letter_trpl_000000000001.txt no"
    "shkt_000000000001.dat no"
    "letter_xxxx_000000000001.dat no"
    "trpl_000000000001.sfr no"
)
for entry in "${cases[@]}"; do
    name=${entry% *} ours=${entry##* }
    for folders in "$prefix/share" "$prefix/share $other"; do
        # shellcheck disable=SC2086  # one or two folders
        got=$(type_of "$name" $folders)
        if [ "$ours" = yes ] && [ "$got" != "$type" ]; then
            fail "'$name' gets '${got:-no type}', not $type (folders: $folders)"
        elif [ "$ours" = no ] && [ "$got" = "$type" ]; then
            fail "'$name' is claimed as $type (folders: $folders)"
        fi
    done
done

# What a desktop does on a double click, through GLib: the type of a file on disk,
# the default application for it, and the command that opening the file runs. A
# stand-in "zolvar" ahead of the installed one on PATH records its arguments.
# GLib looks at globs like ours only when no "*.ext" glob matches, whatever their
# weights, so here the other program's "*.dat" stays out.
if command -v gio >/dev/null && command -v update-desktop-database >/dev/null; then
    update-desktop-database "$prefix/share/applications"
    mkdir -p "$work/files" "$work/stand-in" "$work/home" "$work/config"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$work/arguments" >"$work/stand-in/zolvar"
    chmod +x "$work/stand-in/zolvar"
    desktop_env() {
        env PATH="$work/stand-in:$prefix/bin:$PATH" XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
            XDG_CONFIG_DIRS="$work/config" XDG_DATA_DIRS="$prefix/share:/usr/share" "$@"
    }
    ciphertext="$work/files/мой текст_trpl_000000000001.dat"
    printf 'Oh\r\n' >"$ciphertext"
    printf 'other\r\n' >"$work/files/notes.dat"
    got=$(desktop_env gio info -a standard::content-type "$ciphertext" | sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$type" ] || fail "gio gives the ciphertext file the type '$got'"
    got=$(desktop_env gio info -a standard::content-type "$work/files/notes.dat" | sed -n 's/^ *standard::content-type: //p')
    [ "$got" != "$type" ] || fail "gio gives notes.dat the type $type"
    said=$(desktop_env gio mime "$type")
    grep -q "^Default application for .*: zolvar.desktop$" <<<"$said" || fail "gio opens $type with: $said"
    desktop_env gio open "$ciphertext"
    for _ in $(seq 50); do [ -s "$work/arguments" ] && break; sleep 0.1; done
    [ "$(cat "$work/arguments" 2>/dev/null)" = "$ciphertext" ] ||
        fail "opening the ciphertext file ran zolvar with '$(cat "$work/arguments" 2>/dev/null)'"
else
    echo "gio or update-desktop-database is not installed: opening a file is not tried"
fi
exit $status

#!/usr/bin/env bash
# zolvar-cli against GNU tr (a byte substitution) and cat (a copy) on the same
# inputs: every method, both directions, long lines (100 MB of mixed Russian and
# Latin text in lines of 40-80 characters), short lines (100 MB of "ab") and prose
# (the long lines' kind of text with the quotes, dashes and ellipses of typeset
# Russian, which enciphering carries as plain forms), in code page 1251 and with
# --utf8. Each row's input is that row's own: plain text to
# encipher, the method's ciphertext of it to decipher; tr and cat read the same
# file. Output goes to /dev/null, so what is timed is the programs' own work; the
# three commands alternate and the best of RUNS counts. Then one line of 100 MB per
# method, against the same bytes as ordinary lines.
# Goals: every row at most 1.0 x tr's time; encipher shsd at most 0.3 x; --utf8 at
# most 1.5 x the code-page time of the same row; one huge line within 2 x.
# Usage: bench/cli_vs_tr.sh [BUILD_DIR] [RUNS] [MB]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-5}
mb=${3:-100}
cli="$(cd "$build" && pwd)/zolvar-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every method the tool lists, in its order.
methods=$("$cli" --list-methods | cut -f1 | tr '\n' ' ')

SIZE_MB=$mb python3 "$here/big_text.py" mixed "$work/long.cp"
SIZE_MB=$mb python3 "$here/big_text.py" short "$work/short.cp"
SIZE_MB=$mb python3 "$here/big_text.py" prose "$work/prose.cp"
for kind in long short prose; do
  iconv -f cp1251 -t utf-8 "$work/$kind.cp" | tr -d '\r' > "$work/$kind.u8"
done
# One line: the long lines' text with its breaks turned to blanks.
tr '\r\n' '  ' < "$work/long.cp" > "$work/one.cp"
# The same bytes as lines, for the comparison.
cp "$work/long.cp" "$work/many.cp"

# tr maps the plain alphabet onto the default shift table, byte for byte.
octal() { od -An -v -to1 | tr -s ' \n' ' ' | sed 's/ \([0-7]\{3\}\)/\\\1/g; s/ //g'; }
plain=$("$cli" table grkv | head -c 103 | octal)
shifted=$("$cli" table shsd | head -c 103 | octal)
[ ${#plain} -eq 412 ] && [ ${#shifted} -eq 412 ] || { echo "could not build tr's sets" >&2; exit 1; }

# Milliseconds a command takes on a file, output to /dev/null.
ms() {
  local file=$1 s e
  shift
  s=$(date +%s%N); "$@" < "$file" > /dev/null; e=$(date +%s%N)
  echo $(((e - s) / 1000000))
}
# Best of RUNS alternating runs of zolvar-cli ARGS, tr and cat on FILE: "cli tr cat".
race() {
  local file=$1 bc=999999 bt=999999 bk=999999 t
  shift
  for _ in $(seq "$runs"); do
    t=$(ms "$file" "$cli" "$@"); [ "$t" -lt "$bc" ] && bc=$t
    t=$(ms "$file" env LC_ALL=C tr "$plain" "$shifted"); [ "$t" -lt "$bt" ] && bt=$t
    t=$(ms "$file" cat); [ "$t" -lt "$bk" ] && bk=$t
  done
  echo "$bc $bt $bk"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }

echo "$mb MB, best of $runs alternating runs, output to /dev/null; times in ms"
echo
echo "| path | lines | input | zolvar-cli | tr | cat | x tr | x cat |"
echo "|---|---|---|---:|---:|---:|---:|---:|"
for kind in long short prose; do
  for enc in cp u8; do
    flag=""
    [ "$enc" = u8 ] && flag="--utf8"
    for m in $methods; do
      # shellcheck disable=SC2086
      "$cli" encipher "$m" $flag < "$work/$kind.$enc" > "$work/cipher.$enc" 2> /dev/null || true
      for d in encipher decipher; do
        file="$work/$kind.$enc"
        [ "$d" = decipher ] && file="$work/cipher.$enc"
        # shellcheck disable=SC2086
        read -r c t k <<< "$(race "$file" "$d" "$m" $flag)"
        size=$(($(stat -c %s "$file") / 1048576))
        name="$d $m"
        [ -n "$flag" ] && name="$name --utf8"
        echo "| $name | $kind | $size MB | $c | $t | $k | $(ratio "$c" "$t") | $(ratio "$c" "$k") |"
      done
    done
  done
done

echo
echo "one line of $mb MB against the same bytes as lines (code page):"
echo
echo "| path | one line | lines | ratio |"
echo "|---|---:|---:|---:|"
for m in $methods; do
  "$cli" encipher "$m" < "$work/one.cp" > "$work/one.cipher" 2> /dev/null || true
  "$cli" encipher "$m" < "$work/many.cp" > "$work/many.cipher" 2> /dev/null || true
  for d in encipher decipher; do
    one="$work/one.cp"; many="$work/many.cp"
    [ "$d" = decipher ] && { one="$work/one.cipher"; many="$work/many.cipher"; }
    bo=999999; bm=999999
    for _ in $(seq "$runs"); do
      t=$(ms "$one" "$cli" "$d" "$m" 2> /dev/null); [ "$t" -lt "$bo" ] && bo=$t
      t=$(ms "$many" "$cli" "$d" "$m" 2> /dev/null); [ "$t" -lt "$bm" ] && bm=$t
    done
    echo "| $d $m | $bo | $bm | $(ratio "$bo" "$bm") |"
  done
done

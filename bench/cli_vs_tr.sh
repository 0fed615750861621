#!/usr/bin/env bash
# zolvar-cli's shift cipher against GNU tr doing the same kind of byte substitution
# on the same 100 MB file of mixed Russian and Latin lines: encipher and decipher,
# each against tr. Output goes to /dev/null, so what is timed is the programs' own
# work, not the disk's; runs alternate, and the best of RUNS of each counts.
# A last line times encipher with its output in a file on disk, for comparison.
# Goals: encipher at most 0.6 x tr's time, decipher at most 0.8 x.
# Usage: bench/cli_vs_tr.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
cli="$build/zolvar-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$(dirname "$0")/big_text.py" mixed "$work/big.txt"

# tr maps the plain alphabet onto the default shift table, byte for byte.
octal() { od -An -v -to1 | tr -s ' \n' ' ' | sed 's/ \([0-7]\{3\}\)/\\\1/g; s/ //g'; }
# The default Greek square is the plain alphabet written row by row.
plain=$("$cli" table grkv | head -c 103 | octal)
from=$("$cli" table shsd | head -c 103 | octal)
[ ${#plain} -eq 412 ] && [ ${#from} -eq 412 ] || { echo "could not build tr's sets" >&2; exit 1; }

# Milliseconds a command takes, its output where the last argument says.
ms() {
  local to=$1; shift
  local s e
  s=$(date +%s%N); "$@" < "$work/big.txt" > "$to"; e=$(date +%s%N)
  echo $(((e - s) / 1000000))
}
# Best of RUNS alternating runs: "cli_ms tr_ms" for zolvar-cli ARGS against tr SET1 SET2.
race() {
  local to=$1 direction=$2 set1=$3 set2=$4 best_cli=999999 best_tr=999999 t
  for _ in $(seq "$runs"); do
    t=$(ms "$to" "$cli" "$direction" shsd); [ "$t" -lt "$best_cli" ] && best_cli=$t
    t=$(ms "$to" env LC_ALL=C tr "$set1" "$set2"); [ "$t" -lt "$best_tr" ] && best_tr=$t
  done
  echo "$best_cli $best_tr"
}
report() {
  read -r c t <<< "$2"
  echo "$1: zolvar-cli $c ms, tr $t ms, ratio $(awk -v a="$c" -v b="$t" 'BEGIN { printf "%.2f", a / b }') (goal $3)"
}
echo "100 MB, best of $runs alternating runs each, output to /dev/null:"
report "  encipher shsd" "$(race /dev/null encipher "$plain" "$from")" "0.6"
report "  decipher shsd" "$(race /dev/null decipher "$from" "$plain")" "0.8"
echo "the same with the output in a file on disk:"
report "  encipher shsd" "$(race "$work/out" encipher "$plain" "$from")" "none"

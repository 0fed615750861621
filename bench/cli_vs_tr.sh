#!/usr/bin/env bash
# zolvar-cli's shift cipher against GNU tr doing the same kind of byte substitution
# on the same 100 MB file, alternating runs. Usage: bench/cli_vs_tr.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
cli="$build/zolvar-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# About 100 MB of mixed Russian and Latin lines in code page 1251, CR LF.
python3 - "$work/big.txt" <<'PY'
import random, sys
random.seed(7)
words = [w.encode('cp1251') for w in
         "Совершенно секретно Мой текст шифр книга ёлка Это Zolvar picket fence 2026 No. FOX Привет!".split()]
out = bytearray()
while len(out) < 100 * 1024 * 1024:
    out += b' '.join(random.choice(words) for _ in range(random.randint(5, 14))) + b'\r\n'
open(sys.argv[1], 'wb').write(out)
PY

# tr maps the plain alphabet onto the default shift table, byte for byte.
octal() { od -An -v -to1 | tr -s ' \n' ' ' | sed 's/ \([0-7]\{3\}\)/\\\1/g; s/ //g'; }
# The default Greek square is the plain alphabet written row by row.
plain=$("$cli" table grkv | head -c 103 | octal)
from=$("$cli" table shsd | head -c 103 | octal)
[ ${#plain} -eq 412 ] && [ ${#from} -eq 412 ] || { echo "could not build tr's sets" >&2; exit 1; }

cli_ns=0; tr_ns=0
for _ in $(seq "$runs"); do
  s=$(date +%s%N); "$cli" encipher shsd "$work/big.txt" > "$work/out-cli"; e=$(date +%s%N); cli_ns=$((cli_ns + e - s))
  s=$(date +%s%N); LC_ALL=C tr "$plain" "$from" < "$work/big.txt" > "$work/out-tr"; e=$(date +%s%N); tr_ns=$((tr_ns + e - s))
done
echo "100 MB, $runs runs each: zolvar-cli $((cli_ns / runs / 1000000)) ms, tr $((tr_ns / runs / 1000000)) ms," \
     "ratio zolvar-cli / tr = $(awk -v a="$cli_ns" -v b="$tr_ns" 'BEGIN { printf "%.2f", a / b }')"

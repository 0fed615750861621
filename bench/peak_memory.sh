#!/usr/bin/env bash
# The most memory zolvar-cli holds (peak resident set) to save and open large
# ciphertext files: 100 MB of the shortest lines ("ab" CR LF) through the picket
# fence, and 100 MB of mixed Russian and Latin lines through the book cipher (300 MB
# of ciphertext). Output goes to /dev/null. Goal: at most 64 MB each, whatever the
# input's size. Usage: bench/peak_memory.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
cli="$build/zolvar-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 "$here/big_text.py" short short.txt
python3 "$here/big_text.py" mixed mixed.txt

# The peak resident set of one run, in MB, as GNU time reports it (the Debian
# package time, which scripts/setup test installs).
peak() {
  /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null
  awk '{ printf "%.1f", $1 / 1024 }' "$work/rss"
}
row() { echo "  $1: $2 MB (goal 64 MB)"; }

echo "peak resident set:"
row "save shkt, 100 MB of short lines" "$(peak "$cli" save shkt --base short short.txt)"
row "open of that ciphertext" "$(peak "$cli" open short_shkt_000000000001.dat)"
row "save knsh, 100 MB of mixed lines" "$(peak "$cli" save knsh --base mixed mixed.txt)"
book=$(ls mixed_knsh_*.dat)
echo "  (the book ciphertext is $(($(stat -c %s "$book") / 1000000)) MB)"
row "open of that ciphertext" "$(peak "$cli" open "$book")"

#!/usr/bin/env bash
# Saves on a real FAT file system, which has no hard links, no files without a
# name and no rename that refuses to replace: a FAT image mounted with fusefat.
# Every table-method save must work there, and two different tables saved in the
# same second must each keep a file that reopens to its own text.
# Exits 77 (skipped) where the image cannot be made or mounted.
set -euo pipefail
cli=$(realpath "${1:?usage: fat_disk_test.sh ZOLVAR_CLI}")
command -v mkfs.vfat >/dev/null && command -v fusefat >/dev/null && [ -w /dev/fuse ] || exit 77

work=$(mktemp -d)
mnt="$work/mnt"
cleanup() {
    cd /
    fusermount -u "$mnt" 2>/dev/null || umount "$mnt" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$mnt"
dd if=/dev/zero of="$work/fat.img" bs=1M count=8 status=none
mkfs.vfat "$work/fat.img" >/dev/null
fusefat -o rw+ "$work/fat.img" "$mnt" >/dev/null 2>&1 || exit 77
mountpoint -q "$mnt" || exit 77
cd "$mnt"

fail() { echo "$*" >&2; exit 1; }

for code in $("$cli" --list-methods | cut -f1); do
    echo "attack at dawn" | "$cli" save "$code" --base "x$code" --key 16122026 --utf8 >/dev/null ||
        fail "save $code failed"
    back=$("$cli" open "x${code}_${code}_000000000001.dat" --utf8) || fail "open $code failed"
    [ "$back" = "attack at dawn" ] || fail "$code reopened as '$back'"
done

# Another triplet table (the first two codes swapped), saved twice at once: the
# default name is taken by another table, so both go under a new stamp, and
# whichever way the race goes each ciphertext reopens to its own text.
"$cli" table trpl > "$work/t.sfr"
{ tail -c +4 "$work/t.sfr" | head -c 3; head -c 3 "$work/t.sfr"; tail -c +7 "$work/t.sfr"; } > "$work/trpl_010101120000.sfr"
echo "first" | "$cli" save trpl --base a --table "$work/trpl_010101120000.sfr" --utf8 > "$work/a" &
echo "second" | "$cli" save trpl --base b --utf8 > "$work/b" &
wait
[ "$("$cli" open "$(cat "$work/a")" --utf8)" = "first" ] || fail "a reopened wrong"
[ "$("$cli" open "$(cat "$work/b")" --utf8)" = "second" ] || fail "b reopened wrong"
if ls -A | grep -q '^\.zolvar-'; then fail "a temporary was left behind"; fi
exit 0

#!/usr/bin/env bash
# scripts/setup as users meet it: root, a user with sudo, and a user without it,
# with every package installed, an optional one missing, a needed one missing.
# Fake dpkg-query, id, sudo and apt-get on PATH stand for the machine; nothing is
# installed for real.
#   setup_test.sh SETUP
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fake=$work/bin
mkdir -p "$fake"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# dpkg-query -W -f=... PACKAGE: installed when named in $work/installed.
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
grep -qx "${!#}" "$FAKE_WORK/installed" && printf 'install ok installed'
exit 0
FAKE
cat >"$fake/id" <<'FAKE'
#!/usr/bin/env bash
echo "$FAKE_UID"
FAKE
# sudo: works (FAKE_SUDO=yes) or refuses, as for a user not in sudoers.
cat >"$fake/sudo" <<'FAKE'
#!/usr/bin/env bash
[ "$FAKE_SUDO" = yes ] || { echo "sudo: a password is required" >&2; exit 1; }
[ "$1" = -n ] && shift
exec "$@"
FAKE
# apt-get: records its environment's front end and its arguments.
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "${DEBIAN_FRONTEND:-unset} $*" >>"$FAKE_WORK/apt-get.log"
FAKE
chmod +x "$fake"/*

run() {  # run UID SUDO INSTALLED...: setup's status, its standard error in $work/err
  local uid=$1 sudo=$2
  shift 2
  printf '%s\n' "$@" >"$work/installed"
  : >"$work/apt-get.log"
  FAKE_WORK=$work FAKE_UID=$uid FAKE_SUDO=$sudo PATH="$fake:$PATH" "$setup" run </dev/null >/dev/null 2>"$work/err"
}

needed=(cmake g++ make ninja-build pkg-config qt6-base-dev libgl-dev)
optional=(qt6-translations-l10n qt6-wayland fonts-liberation xdg-utils)

# Everything there: nothing said, nothing installed, for anyone.
run 1000 no "${needed[@]}" "${optional[@]}" || fail "all installed: status $?"
[ -s "$work/err" ] && fail "all installed: said $(cat "$work/err")"
[ -s "$work/apt-get.log" ] && fail "all installed: ran apt-get"

# A user without sudo, an optional package missing: one message naming it and the
# command that installs it, and the job goes on.
run 1000 no "${needed[@]}" qt6-translations-l10n fonts-liberation xdg-utils || fail "optional missing: status $?"
grep -q "not installed: qt6-wayland" "$work/err" || fail "optional missing: not named: $(cat "$work/err")"
grep -q "apt-get install -y --no-install-recommends qt6-wayland" "$work/err" || fail "optional missing: no command"
grep -q "going on" "$work/err" || fail "optional missing: does not go on"
grep -q "sudo: " "$work/err" && fail "optional missing: sudo's own error shown"
[ -s "$work/apt-get.log" ] && fail "optional missing: ran apt-get without rights"

# A needed one missing: the same message, and a stop.
run 1000 no make ninja-build pkg-config qt6-base-dev libgl-dev "${optional[@]}"
status=$?
[ "$status" -eq 1 ] || fail "needed missing: status $status"
grep -q "not installed: cmake g++" "$work/err" || fail "needed missing: not named: $(cat "$work/err")"
grep -q "cannot go on without: cmake g++" "$work/err" || fail "needed missing: no stop said"

# A user whose sudo works, and root: apt-get runs, told never to ask.
for who in "1000 yes" "0 no"; do
  run $who "${needed[@]}" || fail "$who: status $?"
  grep -q "^noninteractive install .*qt6-wayland" "$work/apt-get.log" ||
    fail "$who: apt-get not run without questions: $(cat "$work/apt-get.log")"
done

[ "$failures" -eq 0 ] && echo "scripts/setup: every case as expected"
exit $((failures > 0))

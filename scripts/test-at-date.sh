#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) with every test and the
# test run's MariaDB server under one clock shifted to the given moment:
#   bash scripts/test-at-date.sh 2028-02-29
#   bash scripts/test-at-date.sh "2027-12-31 23:50:00" -R Contas
# The moment is local time (UTC when TZ is unset); further arguments go to
# ctest.  The build runs on the real clock; only ctest and what it starts (the
# tests, their child processes and the server) see the shifted one, through
# libfaketime with one relative offset, so the clock keeps running from the
# moment given and every process reads the same time.  Before the run a
# server of its own is started under the same clock and its NOW() compared
# with this shell's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quando=${1:?usage: test-at-date.sh YYYY-MM-DD[ HH:MM:SS] [ctest arguments]}
shift
bash "$root/scripts/setup-deps.sh"

lib=""
for l in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -f "$l" ] && { lib=$l; break; }
done
[ -n "$lib" ] || { echo "test-at-date: libfaketime.so.1 not found (Debian package faketime)" >&2; exit 1; }
alvo=$(date -d "$quando" +%s) || { echo "test-at-date: not a date: $quando" >&2; exit 1; }

# Built first on the real clock: the shifted one would confuse the build's
# view of which files are newer.
bash "$root/scripts/build.sh" -DTARV_BUILD_TESTS=ON

export FAKETIME="+$((alvo - $(date +%s)))"
export FAKETIME_DONT_FAKE_MONOTONIC=1
echo "test-at-date: FAKETIME=$FAKETIME ($(LD_PRELOAD=$lib date '+%Y-%m-%d %H:%M:%S %Z'))"

# The server and the shell must read one clock.
check=$(mktemp -d)
trap 'LD_PRELOAD=$lib bash "$root/scripts/test-mariadb.sh" stop "$check" >/dev/null 2>&1 || true; rm -rf "$check"' EXIT
LD_PRELOAD=$lib bash "$root/scripts/test-mariadb.sh" start "$check" >/dev/null
servidor=$(mariadb --no-defaults --socket="$check/mysqld.sock" -uroot -p"$(cat "$check/password")" -N -B \
  -e "SELECT UNIX_TIMESTAMP(), NOW()")
estacao=$(LD_PRELOAD=$lib date +%s)
diferenca=$((estacao - ${servidor%%[[:space:]]*}))
echo "test-at-date: server NOW() ${servidor#*[[:space:]]}, ${diferenca#-} s from this shell's clock"
if [ "${diferenca#-}" -gt 60 ]; then
  echo "test-at-date: the server does not run on the shifted clock" >&2
  exit 1
fi
LD_PRELOAD=$lib bash "$root/scripts/test-mariadb.sh" stop "$check" >/dev/null
rm -rf "$check"
trap - EXIT

TARV_SKIP_BUILD=1 TARV_CTEST_PRELOAD=$lib exec bash "$root/scripts/test.sh" "$@"

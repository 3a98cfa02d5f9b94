#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) with every test and the
# test run's MariaDB server under one clock shifted to the given moment:
#   bash scripts/test-at-date.sh 2028-02-29
#   bash scripts/test-at-date.sh "2027-12-31 23:50:00" -R Contas
# The moment is local time (UTC when TZ is unset); further arguments go to
# ctest.  The build runs on the real clock; only ctest and what it starts (the
# tests, their child processes and the server) see the shifted one: ctest
# runs under libfaketime's `faketime` (libfaketime.so.1 preloaded, one
# relative offset FAKETIME=+seconds, the monotonic clock left alone), so the
# clock keeps running from the moment given and every process reads the same
# time; the wrapper keeps libfaketime's shared state alive for the whole run.
# Before the run a server of its own is started under the same clock and its
# NOW() compared with the shifted clock of this shell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quando=${1:?usage: test-at-date.sh YYYY-MM-DD[ HH:MM:SS] [ctest arguments]}
shift
bash "$root/scripts/setup-deps.sh"
command -v faketime >/dev/null || { echo "test-at-date: faketime not found (Debian package faketime)" >&2; exit 1; }
alvo=$(date -d "$quando" +%s) || { echo "test-at-date: not a date: $quando" >&2; exit 1; }

# Built first on the real clock: the shifted one would confuse the build's
# view of which files are newer.
bash "$root/scripts/build.sh" -DTARV_BUILD_TESTS=ON

export FAKETIME_DONT_FAKE_MONOTONIC=1
desvio="+$((alvo - $(date +%s)))"
echo "test-at-date: FAKETIME=$desvio ($(faketime -f "$desvio" date '+%Y-%m-%d %H:%M:%S %Z'))"

# The server and the shell must read one clock.
check=$(mktemp -d)
trap 'faketime -f "$desvio" bash "$root/scripts/test-mariadb.sh" stop "$check" >/dev/null 2>&1 || true; rm -rf "$check"' EXIT
faketime -f "$desvio" bash -c '
  set -euo pipefail
  bash "$1/scripts/test-mariadb.sh" start "$2" >/dev/null
  servidor=$(mariadb --no-defaults --socket="$2/mysqld.sock" -uroot -p"$(cat "$2/password")" -N -B \
    -e "SELECT UNIX_TIMESTAMP(), NOW()")
  diferenca=$(($(date +%s) - ${servidor%%[[:space:]]*}))
  echo "test-at-date: server NOW() ${servidor#*[[:space:]]}, ${diferenca#-} s from the shifted clock"
  bash "$1/scripts/test-mariadb.sh" stop "$2" >/dev/null
  if [ "${diferenca#-}" -gt 60 ]; then
    echo "test-at-date: the server does not run on the shifted clock" >&2
    exit 1
  fi' _ "$root" "$check"
rm -rf "$check"
trap - EXIT

TARV_SKIP_BUILD=1 TARV_CTEST_FAKETIME=$desvio exec bash "$root/scripts/test.sh" "$@"

#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) with every test and the
# test run's MariaDB server under one clock shifted to the given moment:
#   bash scripts/test-at-date.sh 2028-02-29
#   bash scripts/test-at-date.sh "2027-12-31 23:50:00" -R Contas
# The moment is local time (UTC when TZ is unset); further arguments go to
# ctest.  The build runs on the real clock; only ctest and what it starts (the
# tests, their child processes and the server) see the shifted one, one
# relative offset for all, so the clock keeps running from the moment given
# and every process reads the same time:
# - ctest, the tests and their children preload datefudge's library
#   (DATEFUDGE, seconds): each process adds the offset to its own reading of
#   the wall clock (time, gettimeofday, clock_gettime of the real-time clock;
#   the monotonic clock and file times are left alone) and shares no state or
#   lock with any other, so a process killed at any moment (the restore and
#   fault tests kill children) cannot hold up the others;
# - the MariaDB servers (scripts/test-mariadb.sh) preload libfaketime
#   (TARV_FAKETIME_SERVIDOR), which also shifts the deadlines of a server's
#   timed waits; each server's libfaketime state is its own.
# Before the run a server of its own is started under the same clock and its
# NOW() compared with the shifted clock of this shell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quando=${1:?usage: test-at-date.sh YYYY-MM-DD[ HH:MM:SS] [ctest arguments]}
shift
bash "$root/scripts/setup-deps.sh"
biblioteca=$(compgen -G "/usr/lib/*/datefudge/datefudge.so" | head -n 1) ||
  { echo "test-at-date: datefudge.so not found (Debian package datefudge)" >&2; exit 1; }
bibliotecaServidor=$(compgen -G "/usr/lib/*/faketime/libfaketime.so.1" | head -n 1) ||
  { echo "test-at-date: libfaketime.so.1 not found (Debian package faketime)" >&2; exit 1; }
alvo=$(date -d "$quando" +%s) || { echo "test-at-date: not a date: $quando" >&2; exit 1; }

# Built first on the real clock: the shifted one would confuse the build's
# view of which files are newer.
bash "$root/scripts/build.sh" -DTARV_BUILD_TESTS=ON

desvio=$((alvo - $(date +%s)))
export DATEFUDGE=$((-desvio))  # subtracted from the real clock
unset DATEFUDGE_DOSTATIC
[ "$desvio" -ge 0 ] && desvio="+$desvio"
export TARV_FAKETIME_SERVIDOR="$bibliotecaServidor $desvio"
deslocado() { LD_PRELOAD="$biblioteca${LD_PRELOAD:+:$LD_PRELOAD}" "$@"; }
echo "test-at-date: DATEFUDGE=$DATEFUDGE ($(deslocado date '+%Y-%m-%d %H:%M:%S %Z'))"

# The server and the shell must read one clock.
check=$(mktemp -d)
trap 'deslocado bash "$root/scripts/test-mariadb.sh" stop "$check" >/dev/null 2>&1 || true; rm -rf "$check"' EXIT
deslocado bash -c '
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

export LD_PRELOAD="$biblioteca${LD_PRELOAD:+:$LD_PRELOAD}"
TARV_SKIP_BUILD=1 exec bash "$root/scripts/test.sh" "$@"

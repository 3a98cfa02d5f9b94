#!/usr/bin/env bash
# Starts or stops the private MariaDB server of a test run.
#   test-mariadb.sh start DIR   data folder DIR/data, socket DIR/mysqld.sock,
#                               the chosen loopback port written to DIR/port
#   test-mariadb.sh stop DIR
#   test-mariadb.sh restart DIR the server started again on the data left by
#                               the last start (after a kill of it: a crash
#                               recovery), same port, socket and password
# Server defaults otherwise (strict sql_mode, latin1 server character set, no
# binary log): --no-defaults keeps the machine's my.cnf out of it.  A test
# server's data is thrown away at the end of the run, so it never waits for
# the disk (no flush at commit, no doublewrite, no sync of table files): the
# tests build hundreds of schemas, and under a parallel run those waits were
# most of their time.  For the same reason the server's data lives in memory
# (a folder of its own under /dev/shm, named in DIR/datadir) when the
# machine has room there: creating and dropping the files of a hundred
# tables on a disk took seconds a suite even without waiting for the disk.
# A test that kills the server (kill -9) and checks what it holds after
# the restart sets TARV_TEST_MYSQL_DURAVEL=1: every commit is then written
# to the log files at once, as a process kill must find it.
# TARV_TEST_MYSQL_DADOS names the folder of the server's data and tmp folders
# (a test's own small file system) instead of the choice above.
# A statement waits at most three minutes for a lock on a table or database
# (the server's default is a year): a wait that does not end fails with
# "Lock wait timeout exceeded" well within a test's time limit, whoever's
# session it is (the tests', the program's, its tools'); the harness gives
# its own sessions the same bound (kEsperaTravaSegundos).
# The server runs in the zone TARV_TEST_MYSQL_TZ names (its TZ: UTC,
# America/Manaus, ...), by default in the tests' own; the program's sessions
# read the clock in the station's zone whatever the server's is.  Its
# time-zone tables are filled from the machine's zoneinfo, as a shop's
# server set up by its package has them, so a session may name its zone.
# Root has a password generated for the run, written to DIR/password.
# Nothing is done when TARV_TEST_MYSQL_HOST names a server of the developer's own.
set -euo pipefail
action=${1:?start or stop}
dir=${2:?folder}
[ -n "${TARV_TEST_MYSQL_HOST:-}" ] && exit 0
# The server resolves relative paths from its data folder, which may be elsewhere.
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

bin() { command -v "$1" 2>/dev/null || command -v "$2" 2>/dev/null || { echo "missing $1" >&2; exit 1; }; }
sock="$dir/mysqld.sock"
pidfile="$dir/mysqld.pid"

stop_server() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$pidfile"
  fi
  # The data folder in memory of the last run, if it had one.
  if [ -f "$dir/datadir" ]; then
    old=$(cat "$dir/datadir")
    case "$old" in /dev/shm/tarv-test-*) rm -rf -- "$old" ;; esac
    rm -f "$dir/datadir"
  fi
}

# The folder of the server's data and tmp folders: one in memory when
# /dev/shm has a gigabyte free, else DIR.
data_folder() {
  local free
  # A test that gives the server a file system of its own (a small one it
  # fills) names the folder: the data go there.
  if [ -n "${TARV_TEST_MYSQL_DADOS:-}" ]; then
    echo "$TARV_TEST_MYSQL_DADOS"
    return
  fi
  free=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
  if [ -n "$free" ] && [ "$free" -ge 1048576 ] && mem=$(mktemp -d /dev/shm/tarv-test-XXXXXX 2>/dev/null); then
    echo "$mem" >"$dir/datadir"
    echo "$mem"
  else
    echo "$dir"
  fi
}

# The times the server's log has said that its port was taken.
ports_taken() {
  local n
  n=$(grep -c "Address already in use" "$dir/error.log" 2>/dev/null) || true
  echo "${n:-0}"
}

# Starts the server on DATA and PORT and waits until it answers.  Returns 2
# when another program took the port before the server bound it (the server
# then stops at once, and has ended when this returns); any other failure
# ends the script.
launch_server() {
  local data=$1 port=$2 server admin up before pid taken
  server=$(bin mariadbd mysqld)
  [ -x "$server" ] || server=/usr/sbin/mariadbd
  local commit=0
  [ "${TARV_TEST_MYSQL_DURAVEL:-}" = 1 ] && commit=2
  before=$(ports_taken)
  # Under scripts/test-at-date.sh (TARV_FAKETIME_SERVIDOR: libfaketime's
  # library and the offset) the server reads the shifted clock through
  # libfaketime, which also shifts the deadlines of its timed waits (lock
  # waits, GET_LOCK); its shared state is its own, never the tests'.
  local relogio=(env)
  if [ -n "${TARV_FAKETIME_SERVIDOR:-}" ]; then
    relogio+=(-u FAKETIME_SHARED LD_PRELOAD="${TARV_FAKETIME_SERVIDOR%% *}" FAKETIME="${TARV_FAKETIME_SERVIDOR#* }"
              FAKETIME_DONT_FAKE_MONOTONIC=1)
  fi
  [ -n "${TARV_TEST_MYSQL_TZ:-}" ] && relogio+=(TZ="$TARV_TEST_MYSQL_TZ")
  setsid "${relogio[@]}" "$server" --no-defaults --user="$(id -un)" --datadir="$data/data" --tmpdir="$data/tmp" \
      --socket="$sock" --port="$port" --bind-address=127.0.0.1 --pid-file="$pidfile" \
      --log-error="$dir/error.log" --innodb-buffer-pool-size=128M --innodb-log-file-size=32M \
      --max-connections=200 --lock-wait-timeout=180 \
      --innodb-flush-log-at-trx-commit=$commit --innodb-doublewrite=0 --innodb-flush-method=nosync --sync-frm=0 \
      </dev/null >/dev/null 2>&1 &
  pid=$!
  admin=$(bin mariadb-admin mysqladmin)
  up=0
  taken=0
  for _ in $(seq 1 300); do
    # A server that answers counts, even when it refuses the password-less root.
    if "$admin" --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then up=1; break; fi
    if [ "$(ports_taken)" -gt "$before" ]; then taken=1; break; fi
    sleep 0.1
  done
  [ "$up" = 1 ] && return 0
  if [ "$taken" = 1 ]; then
    # The server that lost the port ends before the next one takes its data.
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    sleep 0.5
    return 2
  fi
  echo "the test server did not start" >&2
  cat "$dir/error.log" >&2 || true
  exit 1
}

case "$action" in
restart)
  [ -f "$dir/port" ] && [ -f "$dir/password" ] || { echo "no test server was started in $dir" >&2; exit 1; }
  # A killed server nobody reaped yet is a zombie: that one does not count.
  if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null \
      && [ "$(awk '{ print $3 }' "/proc/$(cat "$pidfile")/stat" 2>/dev/null)" != Z ]; then
    echo "the test server of $dir still runs" >&2; exit 1
  fi
  rm -f "$pidfile" "$sock"
  data=$dir
  [ -f "$dir/datadir" ] && data=$(cat "$dir/datadir")
  launch_server "$data" "$(cat "$dir/port")" || { echo "the test server's port $(cat "$dir/port") is taken" >&2; exit 1; }
  echo "MariaDB de teste de novo em $sock"
  exit 0
  ;;
stop)
  stop_server
  rm -f "$dir/password"
  ;;
start)
  stop_server
  rm -rf "$dir/data" "$dir/password"
  data=$(data_folder)
  mkdir -p "$data/data" "$data/tmp"
  user=$(id -un)
  "$(bin mariadb-install-db mysql_install_db)" --no-defaults --user="$user" --datadir="$data/data" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 \
    || { cat "$dir/install.log" >&2; exit 1; }
  # A port found free may be taken by another program before the server binds
  # it (other runs on the machine pick ports in the same range): the server
  # is then started again on another port.
  up=0
  for _tentativa in 1 2 3 4 5; do
    port=""
    for p in $(seq $((33060 + RANDOM % 2000)) 36000); do
      if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
    done
    [ -n "$port" ] || { echo "no free port" >&2; exit 1; }
    echo "$port" >"$dir/port"
    if launch_server "$data" "$port"; then up=1; break; fi
  done
  if [ "$up" != 1 ]; then
    echo "the test server did not start: its port was taken again and again" >&2
    cat "$dir/error.log" >&2 || true
    exit 1
  fi
  # Root gets a password of this run before the tests start, so that no one
  # else on the machine reaches the server's root through its TCP port.  The
  # tests read it from DIR/password (readable by this user only).
  password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
  [ ${#password} -ge 16 ] || { echo "no password could be generated" >&2; exit 1; }
  client=$(bin mariadb mysql)
  accounts=$("$client" --no-defaults --socket="$sock" -uroot -N -B \
      -e "SELECT CONCAT(QUOTE(User), '@', QUOTE(Host)) FROM mysql.user WHERE User = 'root'") \
    || { echo "the test server's accounts could not be read" >&2; exit 1; }
  sql=""
  for a in $accounts; do sql+="ALTER USER $a IDENTIFIED BY '$password';"; done
  [ -n "$sql" ] || { echo "the test server has no root account" >&2; exit 1; }
  if [ -d /usr/share/zoneinfo ]; then
    "$(bin mariadb-tzinfo-to-sql mysql_tzinfo_to_sql)" /usr/share/zoneinfo 2>/dev/null \
      | "$client" --no-defaults --socket="$sock" -uroot mysql \
      || { echo "the test server's time-zone tables could not be filled" >&2; exit 1; }
  fi
  (umask 077; printf '%s\n' "$password" >"$dir/password")
  "$client" --no-defaults --socket="$sock" -uroot -e "$sql FLUSH PRIVILEGES;" \
    || { echo "the test server's root password could not be set" >&2; exit 1; }
  echo "MariaDB de teste em $sock, porta $port"
  exit 0
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac

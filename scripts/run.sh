#!/usr/bin/env bash
# Sets up, builds and runs Tarv PDV.
#
# When the company file the program would open points at no reachable
# server (or there is no company file), a private MariaDB of this user is
# started in ${XDG_DATA_HOME:-~/.local/share}/tarvpdv/mariadb (created with
# mariadb-install-db on first use, its own socket, a port of its own on
# 127.0.0.1) and the company file "TARV Local.cfg" of the program's folder is
# written for it, with a freshly generated password for the program's own
# database user (enciphered by the program itself).  That server stops when
# the program ends.  Arguments are passed to the program.
#
# The program keeps its company files, logs and backups in
# ${XDG_DATA_HOME:-~/.local/share}/tarvpdv (TARV_PASTA_PROGRAMA), not in the
# build folder.
#
# Without a display (DISPLAY, WAYLAND_DISPLAY) it says so and stops, unless
# QT_QPA_PLATFORM names the platform to use.
#
# Settings: TARV_BUILD_DIR (build folder), TARV_MYSQL_DATABASE (database of
# the private server, "tarvpdv_s"), TARV_PASTA_PROGRAMA (the program's folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARV_BUILD_DIR:-$root/build}
# The windows need a display; the terminal modes of the program do not.  A
# chosen Qt platform (QT_QPA_PLATFORM, e.g. offscreen or vnc) is used as it is.
case "${1:-}" in
  --criar-empresa|--testar-conexao|--codigo-suporte) ;;
  *)
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
      echo "Tarv PDV: no display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
      echo "Run it in a graphical session, or choose a Qt platform, e.g. QT_QPA_PLATFORM=vnc." >&2
      exit 1
    fi
    ;;
esac
bash "$root/scripts/setup-deps.sh"
# The program alone: the tests are scripts/test.sh's.
TARV_BUILD_TARGET=tarvpdv bash "$root/scripts/build.sh"
program="$build/app/tarvpdv"

export TARV_PASTA_PROGRAMA=${TARV_PASTA_PROGRAMA:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvpdv}
mkdir -p "$TARV_PASTA_PROGRAMA"

if "$program" --testar-conexao >/dev/null 2>&1; then
  exec "$program" "$@"
fi

# ---- The private server of this user ----
bin() { command -v "$1" 2>/dev/null || command -v "$2" 2>/dev/null || { echo "missing $1" >&2; exit 1; }; }
dir=${XDG_DATA_HOME:-$HOME/.local/share}/tarvpdv/mariadb
datadir="$dir/data"
sock="$dir/mysqld.sock"
pidfile="$dir/mysqld.pid"
database=${TARV_MYSQL_DATABASE:-tarvpdv_s}
[[ "$database" =~ ^[A-Za-z0-9_]{1,64}$ ]] || { echo "Tarv PDV: invalid database name \"$database\"" >&2; exit 2; }
osuser=$(id -un)
admin=$(bin mariadb-admin mysqladmin)
client=$(bin mariadb mysql)
mkdir -p "$dir"
chmod 700 "$dir"

running() { "$admin" --no-defaults --socket="$sock" -u"$osuser" ping >/dev/null 2>&1; }
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

started=0
stop_server() {
  if [ "$started" = 1 ] && [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
}

if ! running; then
  if [ ! -d "$datadir/mysql" ]; then
    echo "Tarv PDV: creating the private database server in $dir"
    mkdir -p "$datadir"
    # The administrator is this system user through the server's socket only.
    "$(bin mariadb-install-db mysql_install_db)" --no-defaults --user="$osuser" --datadir="$datadir" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$osuser" --skip-test-db \
        >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
  fi
  port=$(cat "$dir/port" 2>/dev/null || true)
  if [ -z "$port" ] || ! port_free "$port"; then
    port=""
    for p in $(seq $((36100 + RANDOM % 2000)) 39000); do
      if port_free "$p"; then port=$p; break; fi
    done
    [ -n "$port" ] || { echo "Tarv PDV: no free port for the database server" >&2; exit 1; }
    echo "$port" >"$dir/port"
  fi
  mkdir -p "$dir/tmp"
  server=$(bin mariadbd mysqld)
  setsid "$server" --no-defaults --user="$osuser" --datadir="$datadir" --tmpdir="$dir/tmp" \
      --socket="$sock" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve --pid-file="$pidfile" \
      --log-error="$dir/error.log" </dev/null >/dev/null 2>&1 &
  started=1
  trap stop_server EXIT
  for _ in $(seq 1 300); do running && break; sleep 0.1; done
  running || { echo "Tarv PDV: the database server did not start" >&2; cat "$dir/error.log" >&2 || true; exit 1; }
  echo "Tarv PDV: private database server on 127.0.0.1:$port"
fi
port=$(cat "$dir/port")

# A new password for the program's database user at every start of the
# private server; it lives only in the company file, enciphered.
password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
# A grant's database name takes at most 64 characters, the escapes counted:
# a longer escaped name goes as it is (its "_" then matching any one
# character, the name itself among them).
grant_name() { local e=${1//_/\\_}; if [ ${#e} -le 64 ]; then printf '%s' "$e"; else printf '%s' "$1"; fi; }
"$client" --no-defaults --socket="$sock" -u"$osuser" <<SQL
CREATE USER IF NOT EXISTS 'tarvpdv'@'127.0.0.1' IDENTIFIED BY '$password';
ALTER USER 'tarvpdv'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON \`$(grant_name "$database")\`.* TO 'tarvpdv'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`base\\_sistema\`.* TO 'tarvpdv'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`$(grant_name "${database}__restore")\`.* TO 'tarvpdv'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`$(grant_name "${database}__anterior")\`.* TO 'tarvpdv'@'127.0.0.1';
SQL
printf '%s\n' "$password" | "$program" --criar-empresa Local --host 127.0.0.1 --porta "$port" \
    --banco "$database" --usuario tarvpdv >/dev/null
unset password

status=0
"$program" "$@" || status=$?
exit "$status"

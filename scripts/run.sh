#!/usr/bin/env bash
# Sets up, builds and runs Tarv PDV.  When no database server is configured,
# a local MariaDB is started in ./build/localdb and used.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARV_BUILD_DIR:-$root/build}
bash "$root/scripts/setup-deps.sh"
bash "$root/scripts/build.sh"
program="$build/app/tarvpdv"
if [ ! -x "$program" ]; then
  echo "Tarv PDV: the program itself is not built yet; the libraries and tests are in $build."
  exit 0
fi
if [ -z "${TARV_MYSQL_HOST:-}" ]; then
  bash "$root/scripts/test-mariadb.sh" start "$build/localdb"
  trap 'bash "$root/scripts/test-mariadb.sh" stop "$build/localdb"' EXIT
  export TARV_MYSQL_SOCKET="$build/localdb/mysqld.sock"
fi
"$program" "$@"

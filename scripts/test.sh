#!/usr/bin/env bash
# Sets up, builds and runs every test.  CTest starts a private MariaDB server
# for the run (scripts/test-mariadb.sh) and stops it at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARV_BUILD_DIR:-$root/build}
# scripts/test-at-date.sh has set up and built already.
if [ -z "${TARV_SKIP_BUILD:-}" ]; then
  bash "$root/scripts/setup-deps.sh"
  # With the tests, whatever an earlier build of this folder chose.
  bash "$root/scripts/build.sh" -DTARV_BUILD_TESTS=ON
fi
trap 'bash "$root/scripts/test-mariadb.sh" stop "$build/testdb" >/dev/null 2>&1 || true' EXIT
cd "$build"
# Under scripts/test-at-date.sh ctest and everything it starts inherit the
# shifted clock from the environment.
ctest --output-on-failure -j "${TARV_JOBS:-$(nproc)}" --timeout 600 "$@"

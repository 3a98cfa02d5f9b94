#!/usr/bin/env bash
# Configures and builds Tarv PDV in ./build (or $TARV_BUILD_DIR).
#   build.sh [-DOPTION=VALUE ...]   options for CMake (configured again when given)
# Settings: TARV_BUILD_TYPE (Release, or RelWithDebInfo for a debugger),
# TARV_BUILD_TARGET (one target instead of all of them, e.g. tarvpdv),
# TARV_JOBS (parallel jobs, the number of processors by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARV_BUILD_DIR:-$root/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tarv-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths below the project count as relative, so that another clone reuses the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
jobs=${TARV_JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ] || [ -n "${TARV_BUILD_TYPE:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TARV_BUILD_TYPE:-Release}" "$@"
fi
if [ -n "${TARV_BUILD_TARGET:-}" ]; then
  cmake --build "$build" -j "$jobs" --target "$TARV_BUILD_TARGET"
else
  cmake --build "$build" -j "$jobs"
fi

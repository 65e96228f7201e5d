#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); JOBS limits the parallel compilers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bdir=${BUILD_DIR:-$top/build}
# Paths below the checkout's parent hash relatively, so other checkouts share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$top")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$top" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$bdir" -j "${JOBS:-$(nproc)}"

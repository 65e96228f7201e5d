#!/usr/bin/env bash
# Builds into build-asan/ (or $ASAN_BUILD_DIR) with AddressSanitizer and UndefinedBehaviorSanitizer,
# without the benchmarks, and runs every test headless; fails on any failed test or sanitizer report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bdir=${ASAN_BUILD_DIR:-$top/build-asan}
"$top/scripts/setup.sh"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$top")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Every AddressSanitizer report, also one from a child process whose end no test looks at, lands in its
# own file here; UndefinedBehaviorSanitizer stops the process at its first report, which fails its test.
reports=$bdir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Test discovery runs the test programs while building, so the options hold for the build too.
# Leaks are not looked for: objects kept for the program's life on purpose (the loaded libzip
# routines) would be reported as leaks once a test drops its last pointer to them.
export ASAN_OPTIONS=detect_leaks=0:log_path=$reports/asan
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan
cmake -S "$top" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMRZA_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
  -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$bdir" -j "${JOBS:-$(nproc)}"
cd "$bdir"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --output-on-failure -j "${CTEST_JOBS:-$(nproc)}" --timeout 1800 || status=$?
if compgen -G "$reports/*" >/dev/null; then
  cat "$reports"/*
  echo "sanitizer reports: $(ls "$reports" | wc -l) (in $reports)" >&2
  status=1
fi
exit $status

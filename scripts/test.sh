#!/usr/bin/env bash
# Fresh Debian 12 machine to a test run: installs what is missing, builds
# everything with the address and undefined-behaviour sanitizers, and runs
# every everyday test through ctest. With --full it runs the long matrices
# (the ctest label "full") instead.
set -euo pipefail
cd "$(dirname "$0")/.."

labels=(-LE full)
timeout=300
if [ "${1:-}" = "--full" ]; then
  labels=(-L full)
  timeout=14400
fi

bash scripts/setup.sh
# A folder an earlier version configured for make is configured anew.
if [ -f build-test/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build-test/CMakeCache.txt; then
  rm -rf build-test/CMakeCache.txt build-test/CMakeFiles
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARLO_SANITIZE=ON -DQUARLO_TESTS=ON -DQUARLO_SHARED_CORE=OFF
cmake --build build-test -j"$(nproc)"
cd build-test
# Every chip test needs gpasm and gpsim: without them the run fails, never
# passes on skipped tests.
export QUARLO_REQUIRE_CHIP_TOOLS=1
# The address sanitizer keeps freed memory unused for a while to catch its
# use after free; its default 256 MB makes every test program and compile
# take fresh pages for most of its allocations, and a page first touched is
# the dearest part of a short program's run. 16 MB still holds many thousand
# freed blocks. Options already set in ASAN_OPTIONS win.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# A run that finds no tests fails; a test that hangs fails at the time limit.
ctest --output-on-failure --no-tests=error --timeout "$timeout" "${labels[@]}" -j"$(nproc)"

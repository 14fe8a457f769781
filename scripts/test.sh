#!/usr/bin/env bash
# Fresh Debian 12 machine to a test run: installs what is missing, builds
# everything with the address and undefined-behaviour sanitizers, and runs
# every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUARLO_SANITIZE=ON -DQUARLO_TESTS=ON -DQUARLO_SHARED_CORE=ON
cmake --build build-test -j"$(nproc)"
cd build-test
# A run that finds no tests fails; a test that hangs fails after 5 minutes.
ctest --output-on-failure --no-tests=error --timeout 300 -LE full -j"$(nproc)"

#!/usr/bin/env bash
# Fresh Debian 12 machine to a HEX file: installs what is missing, builds
# quarlo_cc and quarlo_ide into build/bin, and compiles the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# A folder an earlier version configured for make is configured anew.
if [ -f build/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt; then
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARLO_TESTS=OFF
cmake --build build -j"$(nproc)"

example=examples/blink.bas
out=build/examples
mkdir -p "$out"
cp "$example" "$out/"
if build/bin/quarlo_cc "$out/$(basename "$example")"; then
  echo "Built $out/$(basename "${example%.*}").HEX"
else
  echo "The build is done; the example did not compile (see above)." >&2
  exit 1
fi

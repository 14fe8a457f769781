#!/usr/bin/env bash
# Fuzzes the compile for a while and keeps what it finds.
#
# Usage: tests/fuzz/run.sh [SECONDS]        (default 60)
#
# Builds the fuzz target with clang (QUARLO_FUZZ=ON) in build-fuzz/ when
# needed, writes the keyword dictionary and the seed programs (examples/ and
# the programs of the tests), then runs the target on one core for SECONDS:
# in fork mode, so the run goes on after a crash, with a 10-second limit per
# input. Every new crash, hang, leak or out-of-memory input is copied to
# tests/fuzz/regressions/, where the everyday tests replay it. The grown
# corpus stays in build-fuzz/fuzz/corpus for the next run.
# Exit status 1 when something new was found.
#
# Environment: QUARLO_FUZZ_BUILD (build folder), QUARLO_FUZZ_KEEP (where new
# finds go), JOBS (build jobs, default 4).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=${QUARLO_FUZZ_BUILD:-$root/build-fuzz}
keep=${QUARLO_FUZZ_KEEP:-$root/tests/fuzz/regressions}

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DQUARLO_FUZZ=ON -DQUARLO_TESTS=OFF -DQUARLO_EDITOR=OFF \
        "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"${JOBS:-4}" --target quarlo_fuzz_compile quarlo_fuzz_inputs >/dev/null

work=$build/fuzz
mkdir -p "$work/corpus" "$work/artifacts" "$keep"
# What an earlier run found was copied to the keep folder then: only this
# run's finds are judged.
rm -f "$work"/artifacts/*
"$build/bin/quarlo_fuzz_inputs" "$root" "$work"

set +e
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/bin/quarlo_fuzz_compile" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict="$work/keywords.dict" -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$work/seeds" "$root/tests/fuzz/regressions" 2>&1 | tee "$work/last-run.log" | grep -E '^#|INFO: (fork|seed)|ERROR|==quarlo'
status=${PIPESTATUS[0]}
set -e

found=0
for artifact in "$work"/artifacts/*; do
  [ -f "$artifact" ] || continue
  name=$(basename "$artifact")
  if [ ! -f "$keep/$name" ]; then
    cp "$artifact" "$keep/$name"
    echo "new: $keep/$name"
    found=$((found + 1))
  fi
done
echo "corpus: $(find "$work/corpus" -type f | wc -l) inputs, $(du -sh "$work/corpus" | cut -f1)"
if ((found > 0)); then
  echo "$found new input(s) kept; replay them with the Fuzz_regressions_test program."
  exit 1
fi
if ((status != 0)); then
  echo "the fuzz target ended with status $status (see $work/last-run.log)"
  exit 1
fi

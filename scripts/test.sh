#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, runs the headless client on the sample root as a smoke test and
# runs each fuzz target briefly over its seed corpus.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" fuzz
jobs="$(nproc)"

build="$here/build/asan"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QM_LOG_QUIET=1
(cd "$build" && ctest --output-on-failure -j "$jobs")

echo "== headless smoke run on the sample root"
(cd "$build/sample-root" && QM_HEADLESS_FRAMES=120 "$build/quillmarch")
echo "smoke run passed"

echo "== fuzz targets"
fuzzbuild="$here/build/fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_FUZZ=ON \
  -DQM_TESTS=OFF >/dev/null
cmake --build "$fuzzbuild" -j "$jobs" --target qm_fuzz_all
seconds="${QM_FUZZ_SECONDS:-20}"
for target in "$fuzzbuild"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$here/fuzz/corpus/${name#fuzz_}"
  work="$fuzzbuild/corpus-work/$name"
  run="$fuzzbuild/run/$name"
  mkdir -p "$work" "$run"
  echo "-- $name (${seconds}s)"
  # Run in a folder of its own: targets that start client services write
  # client files (such as General.ini) into their current directory.
  (cd "$run" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "$work" "$corpus")
done
echo "all checks passed"

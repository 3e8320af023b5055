#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, runs the headless client on the sample root as a smoke test and
# runs the fuzz targets over their seed corpora within one time budget.
# Prints the time of each stage and of the whole run.
#
#   QM_JOBS                parallel jobs (default: the machine's processors)
#   QM_FUZZ_TOTAL_SECONDS  the fuzz targets' whole budget (default 180); each
#                          target gets its share, at least QM_FUZZ_MIN_SECONDS
#                          (default 5), running QM_JOBS targets at a time
#   QM_FUZZ_SECONDS        a fixed time per target instead
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${QM_JOBS:-$(nproc)}"
run_start=$SECONDS
stage_start=$SECONDS

# Ends the stage begun last and prints its time.
stage_done() {
  echo "== stage \"$1\" took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

"$here/scripts/deps.sh" fuzz
stage_done "dependencies"

build="$here/build/asan"
# Line tables are all the sanitizers' reports need, and they build faster.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$build" -j "$jobs"
stage_done "sanitizer build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QM_LOG_QUIET=1
(cd "$build" && ctest --output-on-failure -j "$jobs")
stage_done "tests"

echo "== headless smoke run on the sample root"
(cd "$build/sample-root" && QM_HEADLESS_FRAMES=120 "$build/quillmarch")
echo "smoke run passed"
stage_done "smoke run"

echo "== fuzz targets"
fuzzbuild="$here/build/fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_FUZZ=ON \
  -DQM_TESTS=OFF -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only >/dev/null
cmake --build "$fuzzbuild" -j "$jobs" --target qm_fuzz_all
stage_done "fuzz build"

targets=()
for target in "$fuzzbuild"/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
count=${#targets[@]}
if [ "$count" -gt 0 ]; then
  if [ -n "${QM_FUZZ_SECONDS:-}" ]; then
    seconds="$QM_FUZZ_SECONDS"
  else
    # The budget is wall time: QM_JOBS targets run at once.
    total="${QM_FUZZ_TOTAL_SECONDS:-180}"
    least="${QM_FUZZ_MIN_SECONDS:-5}"
    seconds=$(( total * jobs / count ))
    [ "$seconds" -lt "$least" ] && seconds="$least"
  fi
  echo "-- $count targets, ${seconds}s each, $jobs at a time"
  logs="$fuzzbuild/run-logs"
  mkdir -p "$logs"
  # One target: its own folder (targets that start client services write
  # client files such as General.ini into their current directory), its own
  # copy of the corpus to grow, its own log.
  fuzz_one() {
    local target="$1" name corpus work run
    name="$(basename "$target")"
    corpus="$here/fuzz/corpus/${name#fuzz_}"
    work="$fuzzbuild/corpus-work/$name"
    run="$fuzzbuild/run/$name"
    mkdir -p "$work" "$run"
    if (cd "$run" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "$work" "$corpus") \
         >"$logs/$name.log" 2>&1; then
      echo "-- $name passed"
    else
      echo "-- $name FAILED; its log:"
      cat "$logs/$name.log"
      return 1
    fi
  }
  failed=0
  running=0
  for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  [ "$failed" -eq 0 ] || { echo "a fuzz target failed"; exit 1; }
fi
stage_done "fuzz runs"

echo "all checks passed in $((SECONDS - run_start)) s"

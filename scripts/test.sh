#!/usr/bin/env bash
# Builds one tree with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (the client instrumented for the fuzzers too), runs every test, runs the
# headless client on the sample root as a smoke test and runs the fuzz
# targets of the same tree over their seed corpora within one time budget.
# Prints the wall and CPU time of each stage, the compiler cache's hit rate
# and the whole run's time.
#
#   QM_JOBS                parallel jobs (default: the machine's processors);
#                          the heaviest compiles and the links also wait for
#                          free memory (see CMakeLists.txt)
#   QM_TEST_JOBS           tests run at once (default: twice QM_JOBS, at
#                          least 10; most of the system tests' and scenarios'
#                          time is spent waiting on timed server answers and
#                          on the frame limiter, not computing)
#   QM_FUZZ_TOTAL_SECONDS  the fuzz targets' whole budget of wall time
#                          (default 180), QM_JOBS targets at a time; each
#                          target gets its share of what is left when it
#                          starts (so the targets' start-up and corpus replay
#                          come out of the budget), at least
#                          QM_FUZZ_MIN_SECONDS (default 1)
#   QM_FUZZ_SECONDS        a fixed time per target instead
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${QM_JOBS:-$(nproc)}"
test_jobs="${QM_TEST_JOBS:-$((jobs * 2 < 10 ? 10 : jobs * 2))}"
run_start=$SECONDS
stage_start=$SECONDS
summary=()

# CPU seconds (user + system) of this shell's finished children so far, in
# children_cpu_now: `times` must run in this shell, not in a subshell.
cpu_file="$(mktemp)"
# The tests' and scenarios' own folders (copies of the sample root, the
# runs' logs and journals): on a memory file system where the machine has
# one and TMPDIR is not set. Hundreds of processes make and remove small
# files there; on a disk shared with other work that is most of a test
# program's time (a quarter of test_Scene on one core: 118 s wall and 21
# CPU-s on the disk, 27 s and 16 CPU-s in memory).
test_tmp=""
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  test_tmp="$(mktemp -d /dev/shm/qm-test-XXXXXX)"
fi
trap 'rm -f "$cpu_file"; [ -z "$test_tmp" ] || rm -rf "$test_tmp"' EXIT
children_cpu() {
  times > "$cpu_file"
  # second line: "0m1.234s 0m0.567s" -> 2
  children_cpu_now=$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); total += p[1] * 60 + p[2] }
    printf "%.0f", total }' "$cpu_file")
}
children_cpu
stage_cpu_start=$children_cpu_now

# Ends the stage begun last and prints its wall and CPU time.
stage_done() {
  local cpu line
  children_cpu
  cpu=$((children_cpu_now - stage_cpu_start))
  line=$(printf '%-16s %6d s wall %8d CPU-s' "$1" $((SECONDS - stage_start)) "$cpu")
  echo "== stage \"$1\" took $((SECONDS - stage_start)) s wall, $cpu CPU-s"
  summary+=("$line")
  stage_start=$SECONDS
  stage_cpu_start=$children_cpu_now
}

"$here/scripts/deps.sh"
stage_done "dependencies"

build="$here/build/asan"
if command -v ccache >/dev/null; then ccache -z >/dev/null 2>&1 || true; fi
# Line tables are all the sanitizers' reports need, and they build faster.
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQM_SANITIZE=ON -DQM_FUZZ=ON -DQM_TESTS=ON -DQM_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only >/dev/null
cmake --build "$build" -j "$jobs"
stage_done "sanitizer build"
cache_line="compiler cache: none"
if command -v ccache >/dev/null; then
  # The hits and misses of the build just made.
  cache_line=$(ccache --print-stats 2>/dev/null | awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { calls = hits + misses
          printf "compiler cache: %d hits, %d misses (%.1f %% hits)", hits, misses, calls ? 100 * hits / calls : 0 }')
  echo "== $cache_line"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QM_LOG_QUIET=1
if [ -n "$test_tmp" ]; then
  export TMPDIR="$test_tmp"
  echo "== the tests' folders are made in $TMPDIR"
fi
(cd "$build" && ctest --output-on-failure -j "$test_jobs")
stage_done "tests"

echo "== headless smoke run on the sample root"
# In a copy: the client writes its options and logs into its root, and the
# scenarios run later in this tree copy the built sample root as it stands.
smoke_root="$(mktemp -d)"
cp -r "$build/sample-root/." "$smoke_root"
(cd "$smoke_root" && QM_HEADLESS_FRAMES=120 "$build/quillmarch")
rm -rf "$smoke_root"
echo "smoke run passed"
stage_done "smoke run"

echo "== fuzz targets"
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] && targets+=("$target")
done
count=${#targets[@]}
if [ "$count" -gt 0 ]; then
  total="${QM_FUZZ_TOTAL_SECONDS:-180}"
  least="${QM_FUZZ_MIN_SECONDS:-1}"
  fuzz_deadline=$((SECONDS + total))
  if [ -n "${QM_FUZZ_SECONDS:-}" ]; then
    echo "-- $count targets, ${QM_FUZZ_SECONDS}s each, $jobs at a time"
  else
    echo "-- $count targets in ${total}s, $jobs at a time"
  fi
  logs="$build/fuzz/run-logs"
  rm -rf "$logs"
  mkdir -p "$logs"
  # The seconds of the next target: a fixed time, or its share of the wall
  # time left, the targets still running counted as needing a share too,
  # less the start-up, corpus replay and exit the targets that ended took
  # beyond their time (their mean, in whole seconds), so the run keeps to
  # its budget on few processors too.
  next_seconds() {
    local left="$1" share over
    if [ -n "${QM_FUZZ_SECONDS:-}" ]; then
      echo "$QM_FUZZ_SECONDS"
      return
    fi
    over=$(cat "$logs"/*.over 2>/dev/null | awk '{ s += $1; n++ } END { printf "%d", n ? s / n + 0.5 : 0 }')
    share=$(( (fuzz_deadline - SECONDS) * jobs / left - over ))
    [ "$share" -lt "$least" ] && share="$least"
    echo "$share"
  }
  # One target: its own folder (targets that start client services write
  # client files such as General.ini into their current directory), its own
  # copy of the corpus to grow, its own log. Its line gives the executions
  # per second libFuzzer reached.
  fuzz_one() {
    local target="$1" seconds="$2" name corpus work run options rate
    name="$(basename "$target")"
    corpus="$here/fuzz/corpus/${name#fuzz_}"
    work="$build/fuzz/corpus-work/$name"
    run="$build/fuzz/run/$name"
    mkdir -p "$work" "$run"
    options=()
    if [ -f "$here/fuzz/options/${name#fuzz_}" ]; then
      read -r -a options < "$here/fuzz/options/${name#fuzz_}" || true
    fi
    local began=$SECONDS
    if (cd "$run" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "${options[@]}" "$work" "$corpus") \
         >"$logs/$name.log" 2>&1; then
      echo $((SECONDS - began - seconds)) > "$logs/$name.over"
      rate=$(grep -oE 'exec/s: [0-9]+' "$logs/$name.log" | tail -n 1 | awk '{print $2}')
      echo "-- $name passed, ${seconds}s, ${rate:-?} exec/s${options:+ (options: ${options[*]})}"
    else
      echo "-- $name FAILED; its log:"
      cat "$logs/$name.log"
      return 1
    fi
  }
  failed=0
  running=0
  started=0
  for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
    fuzz_one "$target" "$(next_seconds $((count - started + running)))" &
    running=$((running + 1))
    started=$((started + 1))
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  [ "$failed" -eq 0 ] || { echo "a fuzz target failed"; exit 1; }
fi
stage_done "fuzz runs"

echo "== times of the stages ($jobs jobs)"
printf '   %s\n' "${summary[@]}"
echo "   $cache_line"
echo "all checks passed in $((SECONDS - run_start)) s"

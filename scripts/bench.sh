#!/usr/bin/env bash
# Builds the Release benchmark tree, runs every benchmark program of bench/
# and prints one table: each budget, the figure measured, the budget and
# whether it is within. Exits 1 when a figure is over its budget (or was not
# measured), 2 when the build or a program fails.
#
# Each benchmark states its budgets once, in its own source, as lines
#
#   // budget: <benchmark> <figure> [-|/ <benchmark> <figure>] <|<=|>|>= <limit> [words]
#
# <benchmark> is the name Google Benchmark reports (with its arguments, e.g.
# InGameFrame/open:20); <figure> is cpu_us or real_us (the time of one
# iteration in microseconds), or one of the benchmark's counters
# (bytes_per_second, items_per_second, or a user counter such as
# allocs/frame). "A - B" is a figure over a baseline of the same run,
# "A / B" the ratio of two figures. The words after the limit are shown as
# the budget's unit.
#
#   // info: <benchmark> <figure> [-|/ <benchmark> <figure>] [words]
#
# is a figure shown in the table with no budget ("info" as its verdict).
#
#   // instructions: <function> <benchmark filter> [VAR=value ...]
#
# runs the program once more under callgrind, counting only the
# instructions run inside <function> (and what it calls), with the
# benchmarks of the filter and the variables given; the program zeroes the
# counts before its measured part and dumps them after, naming the dump by
# its benchmark (CALLGRIND_ZERO_STATS, CALLGRIND_DUMP_STATS_AT). Each dump
# gives the figure "instructions" of its benchmark. The count does not move
# with the host's load as times do. Needs valgrind (a Debian package); where
# it is missing the figures are "not measured".
#
#   QM_BENCH_CPUS         taskset's CPU list for the runs, e.g. "2,3"
#                         (default: not pinned)
#   QM_BENCH_REPETITIONS  runs of each benchmark; the table shows medians
#                         (default 3)
#   QM_BENCH_FILTER       only the programs whose name holds this text
#   QM_JOBS               build jobs (default: the machine's processors)
#   QM_BENCH_NO_BUILD=1   run the programs already built
#
# Not part of CI: timings on a shared machine are noisy.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/bench"
jobs="${QM_JOBS:-$(nproc)}"
reps="${QM_BENCH_REPETITIONS:-3}"
filter="${QM_BENCH_FILTER:-}"
case "$reps" in '' | *[!0-9]* | 0) echo "QM_BENCH_REPETITIONS must be a positive number" >&2; exit 2 ;; esac

if [ "${QM_BENCH_NO_BUILD:-0}" != "1" ]; then
  "$here/scripts/deps.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BENCH=ON -DQM_TESTS=OFF \
    -DQM_WERROR="${QM_WERROR:-AUTO}" >/dev/null
  cmake --build "$build" -j "$jobs"
fi

pin=()
if [ -n "${QM_BENCH_CPUS:-}" ]; then pin=(taskset -c "$QM_BENCH_CPUS"); fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
start=$SECONDS
failed_programs=()
budget_files=()
for src in "$here"/bench/*.cpp; do
  name="$(basename "$src" .cpp)"
  case "$name" in *"$filter"*) ;; *) continue ;; esac
  program="$build/bench/bench_$name"
  if [ ! -x "$program" ]; then
    echo "bench.sh: $program is not built" >&2
    failed_programs+=("$name")
    continue
  fi
  budget_files+=("$src")
  echo "== bench_$name" >&2
  # Each program runs in its own directory: some write files while they run.
  mkdir -p "$out/run/$name"
  if ! (cd "$out/run/$name" && ${pin[@]+"${pin[@]}"} "$program" --benchmark_repetitions="$reps" \
          --benchmark_report_aggregates_only="$([ "$reps" -gt 1 ] && echo true || echo false)" \
          --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.txt" 2>&1); then
    echo "bench.sh: bench_$name failed; its output:" >&2
    cat "$out/$name.txt" >&2
    failed_programs+=("$name")
  fi
done

# The instruction counts under callgrind.
mkdir -p "$out/callgrind"
for src in ${budget_files[@]+"${budget_files[@]}"}; do
  name="$(basename "$src" .cpp)"
  line="$(grep -m1 '^// instructions: ' "$src" | sed 's|^// instructions: ||')" || true
  [ -n "$line" ] || continue
  if ! command -v valgrind >/dev/null; then
    echo "bench.sh: valgrind is not installed (apt-get install valgrind): bench_$name's instructions are not measured" >&2
    continue
  fi
  read -r function bench_filter variables <<<"$line"
  echo "== bench_$name under callgrind ($function, $bench_filter)" >&2
  mkdir -p "$out/run/$name.callgrind"
  # shellcheck disable=SC2086  # the variables are words of their own
  if ! (cd "$out/run/$name.callgrind" && env $variables ${pin[@]+"${pin[@]}"} valgrind --tool=callgrind \
          --collect-atstart=no "--toggle-collect=$function*" \
          "--callgrind-out-file=$out/callgrind/$name.%p" "$build/bench/bench_$name" \
          "--benchmark_filter=$bench_filter" >"$out/$name.callgrind.txt" 2>&1); then
    echo "bench.sh: bench_$name failed under callgrind; its output:" >&2
    cat "$out/$name.callgrind.txt" >&2
    failed_programs+=("$name (callgrind)")
  fi
done
elapsed=$((SECONDS - start))

# The figures: one line "<program> <benchmark> <figure> <value>" per value
# measured (medians when repeated), from the programs' JSON reports.
figures="$out/figures.txt"
: >"$figures"
for json in "$out"/*.json; do
  [ -e "$json" ] || continue
  awk -v program="$(basename "$json" .json)" -v reps="$reps" '
    function flush() {
      if (name != "" && (reps == 1 ? aggregate == "" : aggregate == "median")) {
        scale = unit == "ns" ? 0.001 : unit == "ms" ? 1000 : unit == "s" ? 1000000 : 1
        for (k in value) {
          v = value[k]
          if (k == "real_time") { k = "real_us"; v *= scale }
          else if (k == "cpu_time") { k = "cpu_us"; v *= scale }
          printf "%s %s %s %.10g\n", program, name, k, v
        }
      }
      name = ""; aggregate = ""; unit = "us"; delete value
    }
    /^ *"benchmarks": *\[/ { inside = 1; next }
    !inside { next }
    /^ *\{ *$/ { flush(); next }
    /^ *\}/ { flush(); next }
    {
      line = $0
      if (!match(line, /^ *"[^"]*": */)) next
      key = substr(line, RSTART, RLENGTH); sub(/^ *"/, "", key); sub(/": *$/, "", key)
      rest = substr(line, RSTART + RLENGTH); sub(/,$/, "", rest)
      if (key == "run_name" || key == "name") {
        gsub(/"/, "", rest)
        # The options Google Benchmark appends are not part of the name.
        gsub(/\/(real_time|manual_time|process_time|iterations:[0-9]+|min_time:[0-9.]+s?|repeats:[0-9]+|threads:[0-9]+)/, "", rest)
        if (key == "run_name" || name == "") name = rest
      } else if (key == "aggregate_name") { gsub(/"/, "", rest); aggregate = rest }
      else if (key == "time_unit") { gsub(/"/, "", rest); unit = rest }
      else if (rest ~ /^-?[0-9.]+([eE][-+]?[0-9]+)?$/) value[key] = rest + 0
    }
    END { flush() }' "$json" >>"$figures"
done

# A callgrind dump per benchmark: "desc: Trigger: Client Request: <benchmark>"
# and "summary: <instructions>".
for dump in "$out"/callgrind/*.*; do
  [ -e "$dump" ] || continue
  program="$(basename "$dump")"
  program="${program%%.*}"
  awk -v program="$program" '
    /^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); bench = $0 }
    /^summary: / { total = $2 }
    END { if (bench != "" && total != "") printf "%s %s instructions %s\n", program, bench, total }' "$dump" >>"$figures"
done

# The table. Each budget line of a source is checked against the figures of
# its own program.
status=0
table="$out/table.txt"
: >"$table"
for src in ${budget_files[@]+"${budget_files[@]}"}; do
  name="$(basename "$src" .cpp)"
  if ! grep -q '^// \(budget\|info\): ' "$src"; then
    printf 'bench_%s\t(no budget)\t-\t-\t-\n' "$name" >>"$table"
    continue
  fi
  if ! grep '^// \(budget\|info\): ' "$src" | sed 's%^// \(budget\|info\): %\1 %' | awk -v program="$name" -v figures="$figures" '
    BEGIN {
      FS = " "
      while ((getline line < figures) > 0) {
        split(line, f, " ")
        if (f[1] == program) have[f[2] SUBSEP f[3]] = f[4]
      }
      bad = 0
    }
    function figure(bench, key) {
      if ((bench SUBSEP key) in have) return have[bench SUBSEP key]
      missing = 1
      return 0
    }
    function show(v) {
      if (v != 0 && (v < 0.01 && v > -0.01)) return sprintf("%.3g", v)
      if (v >= 100 || v <= -100) return sprintf("%.0f", v)
      if (v >= 10 || v <= -10) return sprintf("%.1f", v)
      # Three decimals below ten: a ratio at the edge of its budget (3.496 or
      # 3.504 against 3.5) shows on which side it is.
      return sprintf("%.4g", v)
    }
    {
      kind = $1; $0 = substr($0, length($1) + 2)
      missing = 0; i = 1
      a = $1; fa = $2; i = 3; label = a " " fa
      value = figure(a, fa)
      if ($3 == "-" || $3 == "/") {
        b = $4; fb = $5; i = 6
        second = figure(b, fb)
        label = label " " $3 " " b " " fb
        if ($3 == "-") value -= second
        else if (second != 0) value /= second
        else missing = 1
      }
      if (kind == "info") {
        unit = ""
        for (j = i; j <= NF; ++j) unit = unit (unit == "" ? "" : " ") $j
        printf "bench_%s\t%s\t%s\t-%s\tinfo\n", program, label, missing ? "not measured" : show(value),
               unit == "" ? "" : " " unit
        next
      }
      op = $i; limit = $(i + 1) + 0; unit = ""
      for (j = i + 2; j <= NF; ++j) unit = unit (unit == "" ? "" : " ") $j
      if (op != "<" && op != "<=" && op != ">" && op != ">=") {
        printf "bench_%s\t%s\t?\tunreadable budget line\tover\n", program, label
        bad = 1; next
      }
      within = (op == "<" && value < limit) || (op == "<=" && value <= limit) ||
               (op == ">" && value > limit) || (op == ">=" && value >= limit)
      if (missing) { within = 0; shown = "not measured" } else shown = show(value)
      if (!within) bad = 1
      printf "bench_%s\t%s\t%s\t%s %s%s\t%s\n", program, label, shown, op, $(i + 1), unit == "" ? "" : " " unit,
             within ? "within" : "over"
    }
    END { exit bad }' >>"$table"; then
    status=1
  fi
done

echo
printf 'benchmark\tfigure\tmeasured\tbudget\tverdict\n' | cat - "$table" | awk -F '\t' '
  { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } ; n = NR }
  END { for (r = 1; r <= n; ++r) {
          line = ""
          for (i = 1; i <= 5; ++i) line = line sprintf(i < 5 ? "%-" width[i] "s  " : "%s", cell[r, i])
          print line } }'
echo
echo "$reps run(s) of each benchmark, medians; ${#budget_files[@]} programs in $elapsed s;" \
  "CPUs: ${QM_BENCH_CPUS:-not pinned}; load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
if [ ${#failed_programs[@]} -gt 0 ]; then
  echo "failed or missing programs: ${failed_programs[*]}"
  exit 2
fi
if [ "$status" -ne 0 ]; then
  echo "over budget: $(awk -F '\t' '$5 == "over" { n++ } END { print n + 0 }' "$table") figure(s)"
  exit 1
fi
echo "every figure within its budget"

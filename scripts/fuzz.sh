#!/usr/bin/env bash
# Builds the fuzz targets of the editor's file readers (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/ and runs each
# for the given number of seconds (default 60), side by side, starting from the
# seeds the editor's own writers made and from what earlier runs found.
# Prints per target the inputs executed, the coverage reached and any crash;
# fails when a target crashed, hung, leaked or broke one of its checks.
#
#   scripts/fuzz.sh [seconds-per-target] [target ...]
#
# Findings are kept in build-fuzz/fuzz/crashes/<target>/ and the logs in
# build-fuzz/fuzz/logs/; a crash is replayed with build-fuzz/fuzz/fuzz_<target> FILE.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
all_targets=(datafile_v22 datafile_v21 datafile_round_trip datafile_packed datafile_header pbm palette filters config pcx
             pcx_planes png resource lzss image_formats)
# The longest input each target is given.  Large seeds (the real resource file,
# whole datafiles) and what grew from them are cut to it as they are read, and
# no mutation makes anything longer, so each execution stays quick: with the
# corpus's largest input as the bound, a few big inputs slowed some searches to
# a few executions a second.  Every reader's checks lie in its first kilobytes.
declare -A max_len=([config]=256 [palette]=2048 [datafile_header]=4096 [lzss]=4096 [pbm]=8192 [pcx]=8192
                    [filters]=8192 [datafile_v22]=8192 [datafile_v21]=8192 [datafile_packed]=8192 [resource]=8192
                    [datafile_round_trip]=8192 [pcx_planes]=8192 [png]=16384 [image_formats]=16384)
targets=("$@")
if [ $# -eq 0 ]; then targets=("${all_targets[@]}"); fi
jobs="$(nproc)"

build="$here/build-fuzz"
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  if ! CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DPELKIN_FUZZ=ON -DPELKIN_TESTS=OFF \
         -DPELKIN_BENCH=OFF >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    exit 1
  fi
fi
if ! cmake --build "$build" -j"$jobs" --target pelkin_fuzz >"$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  exit 1
fi

fuzz="$build/fuzz"
mkdir -p "$fuzz/logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local t="$1"
  mkdir -p "$fuzz/corpus/$t" "$fuzz/crashes/$t"
  # -timeout: an input that takes 10 s is a hang; -rss_limit_mb also bounds any
  # single allocation, so a reader that trusts a size it read shows up here.
  # New inputs go to the first folder; the committed corpus (tests/fuzz/corpus/)
  # and the seeds are only read.
  local committed=()
  [ -d "$here/tests/fuzz/corpus/$t" ] && committed=("$here/tests/fuzz/corpus/$t")
  "$fuzz/fuzz_$t" "$fuzz/corpus/$t" "$fuzz/seeds/$t" "${committed[@]}" \
      -max_len="${max_len[$t]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$fuzz/crashes/$t/" >"$fuzz/logs/$t.log" 2>&1
}

pids=()
for t in "${targets[@]}"; do
  [ -x "$fuzz/fuzz_$t" ] || { echo "no fuzz target $t" >&2; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$t" &
  pids+=("$!")
done
status=()
for p in "${pids[@]}"; do
  if wait "$p"; then status+=(0); else status+=($?); fi
done

failed=0
printf '%-16s %12s %9s %6s %7s %8s  %s\n' target executions "exec/s" cov ft corpus result
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$fuzz/logs/$t.log"
  line="$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$line")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$line")"
  corp="$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$line")"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  result="ok"
  if [ "${status[$i]}" -ne 0 ]; then
    failed=1
    what="$(grep -m1 -oE 'broken promise: .*|ERROR: [A-Za-z]+: [A-Za-z-]+|ERROR: libFuzzer: [a-z-]+|deadly signal|timeout' "$log" || echo "exit ${status[$i]}")"
    unit="$(grep -m1 -oE 'Test unit written to [^ ]+' "$log" | sed 's/Test unit written to //' || true)"
    result="CRASH ($what) ${unit}"
  fi
  printf '%-16s %12s %9s %6s %7s %8s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzzing found a fault; logs in $fuzz/logs" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer, UBSan and libFuzzer in
# a build of their own, replays every input that ever failed
# (tests/fuzz/found/TARGET/), then fuzzes the targets side by side for
# SECONDS each (default 60), each corpus seeded from the tests' tables of bad
# input. Any crash, hang (an input over 10 s), leak or sanitizer report fails
# the run, and the input that caused it is kept in tests/fuzz/found/TARGET/
# as a test case (the ordinary build's tests replay that folder too).
# Usage: fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/lib.sh"
build=$1
seconds=${2:-60}
targets=(trace_options_fuzz explorer_options_fuzz page_link_fuzz judge_options_fuzz judge_csv_fuzz)

# Optimised a little and with line tables only: quick to build, and the
# reports still name the file and line.
flags="-O1 -gline-tables-only -fsanitize=address,undefined -fsanitize=fuzzer-no-link"
flags+=" -fno-sanitize-recover=all"
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_CXX_FLAGS_FUZZ="" -DBUILD_TESTING=OFF -DBUILD_FUZZERS=ON -DCMAKE_CXX_FLAGS="$flags" \
  >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]}" >/dev/null

work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work"
python3 "$top/tests/fuzz/seeds.py" "$top/tests" "$work/seeds"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()

# The inputs that failed before, each once.
for target in "${targets[@]}"; do
  found="$top/tests/fuzz/found/$target"
  mkdir -p "$found"
  if compgen -G "$found/*" >/dev/null &&
    ! "$build/tests/fuzz/$target" "$found"/* >"$work/$target.replay.log" 2>&1; then
    tail -n 40 "$work/$target.replay.log" >&2
    failed+=("$target (a kept input fails again)")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || fail "fuzzing found faults: ${failed[*]} (logs in $work)"

# The targets side by side, so that the run takes about SECONDS whatever
# their number; libFuzzer stops each itself, the outer limit only guards
# against a fuzzer that never returns.
pids=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$work/$target"
  timeout $((seconds + 300)) "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$work/$target/" "$corpus" "$work/seeds/$target" \
    "$top/tests/fuzz/found/$target" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$work/$target.log")
  echo "$target: ${runs:-?} executions in ${seconds} s," \
    "corpus $(find "$build/corpus/$target" -type f | wc -l) inputs, status $status"
  if [[ $status -ne 0 ]]; then
    grep -E 'ERROR|SUMMARY|runtime error|deadly signal|timeout' "$work/$target.log" |
      head -n 20 >&2 || true
    for artifact in "$work/$target"/*; do
      [[ -f $artifact ]] || continue
      cp "$artifact" "$top/tests/fuzz/found/$target/"
      echo "  kept $(basename "$artifact") in tests/fuzz/found/$target" >&2
    done
    failed+=("$target")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || fail "fuzzing found faults: ${failed[*]} (logs in $work)"
echo "fuzz: no crash, hang, leak or sanitizer report"

#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer, UBSan and libFuzzer in
# a build of their own, replays every input that ever failed
# (tests/fuzz/found/TARGET/), then fuzzes each target for SECONDS (default
# 60), its corpus seeded from the tests' tables of bad input. Any crash,
# hang (an input over 10 s), leak or sanitizer report fails the run, and the
# input that caused it is kept in tests/fuzz/found/TARGET/ as a test case.
# Usage: fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/lib.sh"
build=$1
seconds=${2:-60}
targets=(trace_options_fuzz explorer_options_fuzz page_link_fuzz)

flags="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all"
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DBUILD_FUZZERS=ON -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]}"

work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work"
python3 "$top/tests/fuzz/seeds.py" "$top/tests" "$work/seeds"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  found="$top/tests/fuzz/found/$target"
  corpus="$build/corpus/$target"
  mkdir -p "$found" "$corpus" "$work/$target"
  # The inputs that failed before, each once.
  if compgen -G "$found/*" >/dev/null; then
    if ! "$build/tests/fuzz/$target" -close_fd_mask=3 -runs=0 "$found" \
      >"$work/$target.replay.log" 2>&1; then
      tail -n 40 "$work/$target.replay.log" >&2
      failed+=("$target (a kept input fails again)")
      continue
    fi
  fi
  status=0
  timeout $((seconds + 300)) "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$work/$target/" "$corpus" "$work/seeds/$target" "$found" \
    >"$work/$target.log" 2>&1 || status=$?
  runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$work/$target.log")
  echo "$target: ${runs:-?} executions in ${seconds} s, corpus $(find "$corpus" -type f | wc -l) inputs, status $status"
  if [[ $status -ne 0 ]]; then
    grep -E 'ERROR|SUMMARY|runtime error|deadly signal' "$work/$target.log" | head -n 20 >&2 || true
    for artifact in "$work/$target"/*; do
      [[ -f $artifact ]] || continue
      cp "$artifact" "$found/"
      echo "  kept $(basename "$artifact") in tests/fuzz/found/$target" >&2
    done
    failed+=("$target")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || fail "fuzzing found faults: ${failed[*]} (logs in $work)"
echo "fuzz: no crash, hang, leak or sanitizer report"

#!/usr/bin/env bash
# Each integrator's step beside the same method written out by hand
# (plain_steps.cpp): instructions per step, counted by callgrind (the same
# on every run: the difference between 3000 and 1000 steps, over 2000), and
# time per step by Google Benchmark, the two in alternate blocks of 64 steps
# within each repetition and the repetitions interleaved across methods, as
# the median of the repetitions' ratios with their spread. Target: both ratios at most 1.25.
# Usage: step_cost.sh BUILD_DIR [REPETITIONS]
set -euo pipefail
build=${1:-build}
reps=${2:-7}
program=$build/bench/step_cost
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Instructions of a run of N steps of a name.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$tmp/out" "$program" count "$1" "$2" \
    2>"$tmp/err" >/dev/null
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/err"
}
per_step() {
  local small large
  small=$(instructions "$1" 1000)
  large=$(instructions "$1" 3000)
  echo $(((large - small) / 2000))
}

# Each plain step must be the stepper's method: the two agree to round-off.
"$program" check >"$tmp/check" || {
  cat "$tmp/check"
  echo "step_cost: a plain step parts from its stepper"
  exit 1
}
echo "each plain step agrees with its stepper over 2000 steps (largest difference):" \
  "$(awk '$3 != "-" { print $2 " " $3 }' "$tmp/check" | sort -k2 -g | tail -1)"

"$program" --benchmark_repetitions="$reps" --benchmark_min_time=0.05 \
  --benchmark_enable_random_interleaving=true >"$tmp/ns" 2>/dev/null

printf '%-16s %9s %9s %7s   %9s %9s %7s %13s   %s\n' method "Ir/step" plain ratio "ns/step" plain ratio spread "target 1.25"
missed=0
while read -r name plain; do
  ours_ir=$(per_step "$name")
  line=$(grep "^ns $name " "$tmp/ns")
  field() { printf '%s\n' "$line" | tr ' ' '\n' | awk -F= -v k="$1" '$1 == k { print $2 }'; }
  if [ -n "$plain" ]; then
    plain_ir=$(per_step "plain-$name")
    ir_ratio=$(awk -v a="$ours_ir" -v b="$plain_ir" 'BEGIN { printf "%.3f", a / b }')
    verdict=$(awk -v a="$ours_ir" -v b="$plain_ir" -v t="$(field ratio)" \
      'BEGIN { print (a <= 1.25 * b && t <= 1.25) ? "met" : "MISSED" }')
    [ "$verdict" = met ] || missed=1
    printf '%-16s %9d %9d %7s   %9s %9s %7s %13s   %s\n' "$name" "$ours_ir" "$plain_ir" "$ir_ratio" \
      "$(field ours)" "$(field plain)" "$(field ratio)" "$(field least)-$(field most)" "$verdict"
  else
    printf '%-16s %9d %9s %7s   %9s %9s %7s %13s   %s\n' "$name" "$ours_ir" - - "$(field ours)" - - - -
  fi
done < <("$program" list)
echo "steppers against their plain steps: $([ "$missed" = 0 ] && echo met || echo MISSED)"
exact=$(per_step exact-state)
line=$(grep "^ns exact-state " "$tmp/ns")
field() { printf '%s\n' "$line" | tr ' ' '\n' | awk -F= -v k="$1" '$1 == k { print $2 }'; }
echo "one exact state (1 x 2 x 3 box): $exact instructions, $(field ours) ns ($(field least)-$(field most));" \
  "target: under 2000 instructions: $([ "$exact" -lt 2000 ] && echo met || echo MISSED)"

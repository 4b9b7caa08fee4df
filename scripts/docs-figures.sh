#!/usr/bin/env bash
# The README's figures drawn from the trace tool's runs: the runs' CSVs and
# the convergence table go to DATA_DIR, the pictures to FIGURES_DIR, and the
# measured orders are printed. With FIGURE_TABLES=DIR set, what each figure
# plots is written there too (scripts/plot.sh).
# Usage: docs-figures.sh TRACE_TOOL DATA_DIR FIGURES_DIR
set -euo pipefail
trace=$1
data=$2
figures=$3
top=$(cd "$(dirname "$0")/.." && pwd)
flip=(--sides 1,2,3 --omega 0.1,1,0.1)

"$trace" --steps 1000 >"$data/trace-1000.csv"
"$trace" --steps 100000 --every 100 >"$data/trace-100000.csv"
"$trace" "${flip[@]}" --steps 3000 --every 10 >"$data/trace-flip.csv"
"$trace" --steps 3000 --every 5 >"$data/trace-attitude.csv"

# The error at t = 10 for steps from 0.2 down to 0.001, both boxes.
error_at_10() {
  local h=$1 steps
  shift
  steps=$(awk -v h="$h" 'BEGIN { printf "%d", 10 / h + 0.5 }')
  "$trace" "$@" --step "$h" --steps "$steps" --every "$steps" | tail -n 1 | cut -d, -f10
}
for h in 0.2 0.1 0.05 0.04 0.025 0.02 0.01 0.008 0.005 0.004 0.0025 0.002 0.001; do
  echo "$h,$(error_at_10 "$h" "${flip[@]}"),$(error_at_10 "$h")"
done >"$data/convergence.csv"
# The measured order: the slope of a least-squares line through the points
# above the rounding floor (errors over 1e-12).
for column in 2 3; do
  awk -F, -v c="$column" '$c > 1e-12 { x = log($1); y = log($c); n++; sx += x; sy += y; sxx += x * x; sxy += x * y }
    END { printf "measured order, %s: %.3f over %d steps\n", (c == 2 ? "flipping box" : "window'"'"'s box"), (n * sxy - sx * sy) / (n * sxx - sx * sx), n }' \
    "$data/convergence.csv"
done

# The attitude's error against the exact one, t to 200.
"$trace" --steps 20000 --every 20 >"$data/trace-error-window.csv"
"$trace" "${flip[@]}" --steps 20000 --every 20 >"$data/trace-error-flip.csv"
"$trace" --sides 0.7,1.9,3.1 --omega 1e-9,1,1e-9 --steps 20000 --every 20 >"$data/trace-error-middle.csv"
"$top/scripts/plot.sh" "$top/docs/attitude_error.gp" "$figures/attitude_error.png" \
  "window='$data/trace-error-window.csv'; flip='$data/trace-error-flip.csv'; middle='$data/trace-error-middle.csv'"

plot() { "$top/scripts/plot.sh" "$top/docs/$1.gp" "$figures/$1.png" "data='$2'"; }
plot omega "$data/trace-1000.csv"
plot error "$data/trace-100000.csv"
plot flip "$data/trace-flip.csv"
plot convergence "$data/convergence.csv"
plot attitude "$data/trace-attitude.csv"
echo "largest drawn_axis_gap_degrees over t <= 30: $(awk -F, 'NR > 1 && $2 <= 30.000001 && $18 > m { m = $18 } END { print m }' "$data/trace-attitude.csv")"

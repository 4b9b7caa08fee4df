#!/usr/bin/env bash
# Draws one figure with gnuplot. Usage: plot.sh FILE.gp OUT.png [ASSIGNMENTS]
# (ASSIGNMENTS: gnuplot's -e text, e.g. "data='x.csv'; xcol=1").
# With FIGURE_TABLES=DIR set, the points every curve of the figure plots are
# also written to DIR/OUT.txt under each curve's title (gnuplot's table
# mode, which writes numbers in the axes' tick formats: those are left out
# for twelve significant digits): what the tests read back against the data.
set -euo pipefail
script=$1
out=$2
assignments=${3:-}
gnuplot -e "$assignments" "$script" >"$out"
if [[ -n ${FIGURE_TABLES:-} ]]; then
  table=$FIGURE_TABLES/$(basename "$out" .png).txt
  plain=$(mktemp)
  trap 'rm -f "$plain"' EXIT
  sed '/^[[:space:]]*set format/d' "$script" >"$plain"
  gnuplot -e "$assignments; set table '$table'; set format x '%.12g'; set format y '%.12g'" \
    "$plain" >/dev/null
fi

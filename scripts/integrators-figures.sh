#!/usr/bin/env bash
# The integrator report's figures from its data (docs/integrators-data): the
# attitude's error at the end against evaluations and against measured time
# (the gyroscope-free engine step converges to nothing and is left out), and
# the energy error against time. With FIGURE_TABLES=DIR set, what each
# figure plots is written there too (scripts/plot.sh).
# Usage: integrators-figures.sh DATA_DIR FIGURES_DIR
set -euo pipefail
data=$1
figures=$2
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/plot.sh" "$top/docs/integrators.gp" "$figures/integrators.png" \
  "data='$data'; xcol=1; work='evaluations of the right-hand side'"
"$top/scripts/plot.sh" "$top/docs/integrators.gp" "$figures/integrators-time.png" \
  "data='$data'; xcol=3; work='measured time (ms, this run)'"
"$top/scripts/plot.sh" "$top/docs/energy.gp" "$figures/energy.png" "data='$data'"

#!/usr/bin/env bash
# Writes docs/integrators.md and its figures from the report program's run;
# the figures' data stay beside them in docs/integrators-data (a test reads
# the report back against them). Usage: integrators-report.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
data=$top/docs/integrators-data
mkdir -p "$data"
tables=$("$build/integrator_report" "$data")

# Its figures, drawn from the data.
"$top/scripts/integrators-figures.sh" "$data" "$top/docs"

{
  cat <<'HEAD'
# Which integrator? The integrator lab's report

Written by `make integrators` from `bench/integrator_report.cpp`, which runs
every stepper of the physics core (the ones `spinning-box-trace --integrator`
takes) on the published test cases and compares each with the closed-form
motion; the figures' data are in `docs/integrators-data`. Two of the cases,
I = (3, 5, 9) and I = (2, 1, 2/3), are not the moments of any real body (one
moment exceeds the sum of the other two), and two, I = (1, 0.75, 0.25) and
I = (7, 5, 2) / 8, are flat plates (the largest moment the sum of the other
two); Euler's equations and their closed form hold for any positive moments,
so the cases run as published. The command-line tools refuse such moments.

HEAD
  printf '%s\n' "$tables"
} >"$top/docs/integrators.md"
echo "wrote docs/integrators.md, its figures and docs/integrators-data"

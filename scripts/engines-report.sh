#!/usr/bin/env bash
# Writes docs/engines.md and its figure from the engine report's run.
# Usage: engines-report.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
data=$build/engines
mkdir -p "$data"
tables=$("$build/engine_report" "$data")

# One row a setting: the middle axis's share of L on the flip case at
# h = 1/60, the exact curve behind it in grey.
names=$(cd "$data" && ls share-*.dat | sed 's/^share-//; s/\.dat$//' | sort | tr "\n" " ")
rows=$(printf "%s\n" $names | wc -l)
gnuplot <<PLOT
set terminal pngcairo size 1200,$((110 * rows + 80)) font ",10"
set output "$top/docs/engines.png"
set multiplot layout $rows,1 title "L_2 / |L| in the body against t: the 1 x 2 x 3 box spun near its middle axis, h = 1/60 (grey: exact)"
set yrange [-1.1:1.1]
set xrange [0:100]
set ytics (-1, 0, 1)
set grid ytics
set key off
set lmargin 24
set tmargin 0.5
set bmargin 1.5
do for [name in "$names"] {
  set label 1 name at screen 0.01, graph 0.5 left font ",12"
  plot "$data/share-".name.".dat" using 1:2 with lines lw 3 lc rgb "#bbbbbb", \
       "" using 1:3 with lines lw 1.5 lc rgb "#d62728"
}
unset multiplot
PLOT

{
  cat <<'HEAD'
# Does my engine flip? The engine lab's report

Written by `make engines` from `bench/engine_report.cpp`, which steps real
physics engines (through the adapters in `src/engines/`) on the same box, from
the same start, with the same step, and compares each with the closed-form
motion. Each engine runs one free body: no gravity, no contacts, no damping,
no sleeping, no sub-steps; the principal moments are set through the engine's
mass-property API and read back. A flip is the watched body axis turning over,
by the physics core's one rule (`src/physics/flips.cpp`, which the explorer
counts by too): its share of |L| going from beyond +1/sqrt 2 to beyond
-1/sqrt 2 or back over T = 100, L nearer that axis than any other, then
nearer its other end (a swing about zero that never comes so near the other
end, a wobble or a share dying away, is no flip); a flip's time is that of its
sign change, found by cubic Hermite
interpolation between steps (Euler's equations give the slopes).
"Kept" means within 1e-5 of the start. The attitude error is the largest angle
(radians) between the engine's attitude and the exact one over the run so far;
pi means the attitude has lost all track of the exact one.

What the schemes explain (each checked step by step in
`tests/engines/engines_test.cpp`): Bullet's default (the implicit gyroscopic
step in body axes) and MuJoCo's implicit integrator take one Newton step on
backward Euler and lose 2E and |L|^2; Bullet's explicit gyroscopic force and
MuJoCo's default Euler take the explicit step and gain them by about as much.
ODE's gyroscopic mode solves I (w1 - w0) + h w1 x L0 = 0 with the momentum L0
held: |L| grows while 2E falls, so L slides onto the largest-moment axis, and
its middle share swings about zero with a shrinking swing (the "flips"
counted for it are those swings). With the gyroscopic term off, omega never
changes and the box never flips. MuJoCo's RK4 matches classical RK4 in omega,
but turns the attitude once by the stages' weighted mean omega, so its
attitude error is far above this project's RK4 at the same step.

![The middle axis's share of L, each engine setting against the exact motion](engines.png)

HEAD
  printf '%s\n' "$tables"
} >"$top/docs/engines.md"
echo "wrote docs/engines.md and docs/engines.png"

#!/usr/bin/env bash
# What the engine adapters add to each engine's own step, in instructions
# (callgrind), so the figure holds on a busy machine: each engine stepped
# alone and through its adapter, 2000 steps each, one line an engine:
# engine-instructions name=... raw_per_step=... adapter_per_step=... ratio=...
# Usage: engine_instructions.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
steps=2000
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" \
  "$build/bench/engine_overhead" --runs 1 --steps "$steps" >/dev/null 2>"$out/log"
# Each dump: its label on the "desc: Trigger: Client Request: LABEL" line,
# its instructions on the "totals:" (or "summary:") line.
for file in "$out"/cg.*; do
  awk '/^desc: Trigger: Client Request:/ { label = $NF }
       /^(totals|summary):/ { total = $2 }
       END { if (label != "") print label, total }' "$file"
done >"$out/counts"
for engine in bullet ode mujoco; do
  raw=$(awk -v k="raw-$engine" '$1 == k { print $2 }' "$out/counts")
  adapter=$(awk -v k="adapter-$engine" '$1 == k { print $2 }' "$out/counts")
  if [[ -z $raw || -z $adapter ]]; then
    echo "engine_instructions: no count for $engine" >&2
    cat "$out/log" >&2
    exit 1
  fi
  awk -v e="$engine" -v r="$raw" -v a="$adapter" -v n="$steps" 'BEGIN {
    printf "engine-instructions name=%s raw_per_step=%.0f adapter_per_step=%.0f ratio=%.4f\n",
           e, r / n, a / n, a / r }'
done

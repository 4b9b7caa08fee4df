#!/usr/bin/env bash
# What an explorer frame and the explorer's start-up cost, in instructions
# counted by callgrind, at 900 x 640 on Mesa's software renderer, drawing
# on the main thread (LP_NUM_THREADS=0) with no shader cache, so that a
# count is the same from run to run. The frames run on a fixed clock
# (SPINNING_BOX_FRAME_MS): each frame comes that many milliseconds after
# the one before, so the counter's slowness changes none of the work.
# Callgrind writes its counts at the end of every frame; a frame's cost is
# the mean over the frames after the first ten (whole periods of the
# readouts' redrawing, ten times a second of the fixed clock), with the
# least and the most of them, and the explorer's own share (its own code
# and the maths library) of the same frames. Start-up is launch to the
# first frame's swap, against the window program's at the same size.
# Usage: explorer_budget.sh BUILD_DIR   (on a display of its own)
# Prints:
#   "explorer-frame-2ms mi=<mean> low=<least> high=<most> own_percent=<p>"
#   "explorer-frame-16.7ms ..." likewise
#   "explorer-start-up ours_mi=<n> limit_mi=<n> ratio=<r>"
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
explorer=$build/spinning-box-explorer
export MESA_SHADER_CACHE_DISABLE=true LP_NUM_THREADS=0 FRAME_COUNTER_WINDOW=1

# Counts a run that ends after frame $2, at $3 ms a frame, of the program
# and arguments after those, into $1.<n>, one file a frame.
count() {
  local out=$1 last=$2 ms=$3
  shift 3
  SPINNING_BOX_FRAME_MS=$ms FRAME_COUNTER_QUIT_AFTER=$last \
    LD_PRELOAD=$build/bench/libframe_counter.so \
    valgrind --tool=callgrind --callgrind-out-file="$out" --dump-after='displayExplorer*' \
    "$@" >"$out.log" 2>&1 || true
}

# The instructions of one count file: "<total> <own>", each function's own
# cost (not what it calls) summed by the object it is in.
instructions() {
  awk -v program="$explorer" '
    function named(s, id, rest) {
      if (!match(s, /^\([0-9]+\)/)) return s
      id = substr(s, 2, RLENGTH - 2)
      rest = substr(s, RLENGTH + 1)
      sub(/^ /, "", rest)
      if (rest != "") names[id] = rest
      return names[id]
    }
    /^ob=/ { object = named(substr($0, 4)); next }
    /^cob=/ { named(substr($0, 5)); next }
    /^calls=/ { call = 1; next }
    /^[0-9+*-]/ {
      if (call) { call = 0; next }
      total += $2
      if (index(object, program) || object ~ /libm\.so/) own += $2
    }
    END { printf "%d %d\n", total, own }' "$1"
}

# Frames 11 to $2 of a count: their mean, least, most and own share.
frames() {
  local n
  for n in $(seq 11 "$2"); do instructions "$1.$n"; done | awk -v name="$3" '
    { total += $1; own += $2; low = (NR == 1 || $1 < low) ? $1 : low; high = ($1 > high) ? $1 : high }
    END { printf "%s mi=%.2f low=%.2f high=%.2f own_percent=%.3f\n", name, total / NR / 1e6, low / 1e6, high / 1e6, 100 * own / total }'
}

count "$work/fast" 110 2 "$explorer"
frames "$work/fast" 110 explorer-frame-2ms
count "$work/slow" 40 16.7 "$explorer"
frames "$work/slow" 40 explorer-frame-16.7ms
count "$work/window" 1 16.7 "$build/spinning-box" -geometry 900x640
ours=$(instructions "$work/slow.1" | cut -d' ' -f1)
limit=$(instructions "$work/window" | cut -d' ' -f1)
awk -v a="$ours" -v b="$limit" \
  'BEGIN { printf "explorer-start-up ours_mi=%.1f limit_mi=%.1f ratio=%.3f\n", a / 1e6, b / 1e6, a / b }'

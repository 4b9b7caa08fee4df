#!/usr/bin/env bash
# The Makefile's targets that run the desktop build's programs build all of
# them first: on a fresh clone there are none, and after an edit they are
# stale. Read from what `make -n TARGET` would do (nothing is run): a full
# `cmake --build BUILD_DIR` (no --target) must come before the line that
# runs them. Usage: make_rules_test.sh SOURCE_DIR
set -euo pipefail
top=${1:?usage: make_rules_test.sh SOURCE_DIR}
build=/nonexistent/make-rules-build
web=/nonexistent/make-rules-web

# target, and a pattern of the line that runs the desktop build's programs
checks=(
  "web-test|scripts/web-test\.sh $build $web"
  "docs|scripts/make-docs\.sh $build"
  "integrators|scripts/integrators-report\.sh $build"
  "engines|scripts/engines-report\.sh $build"
  "test|ctest --test-dir $build"
  "screenshot|$build/spinning-box "
)
failed=0
for check in "${checks[@]}"; do
  target=${check%%|*}
  runs=${check#*|}
  plan=$(make -C "$top" -n --no-print-directory "$target" BUILD_DIR="$build" WEB_BUILD_DIR="$web")
  line_of() { { grep -nE -- "$1" <<<"$plan" || true; } | head -n 1 | cut -d: -f1; }
  run_line=$(line_of "$runs")
  build_line=$(line_of "^cmake --build $build( -j *[0-9]+)?\$")
  if [[ -z $run_line ]]; then
    echo "make $target: no line runs $runs; the plan was:"$'\n'"$plan"
    failed=1
  elif [[ -z $build_line || $build_line -gt $run_line ]]; then
    echo "make $target: runs the desktop build's programs (line $run_line) without building them all first; the plan was:"$'\n'"$plan"
    failed=1
  else
    echo "make $target: builds everything (line $build_line) before it runs it (line $run_line)"
  fi
done
exit $failed

#!/usr/bin/env bash
# The Makefile's targets that run the desktop build's programs build them
# first: on a fresh clone there are none, and after an edit they are stale.
# Read from what `make -n TARGET` would do (nothing is run): a full
# `cmake --build BUILD_DIR` (no --target) must come before the line that
# runs them. `make docs` may build only what it runs: its build line must
# then name every program its scripts start from the build folder (found in
# those scripts, not listed here). Usage: make_rules_test.sh SOURCE_DIR
set -euo pipefail
top=${1:?usage: make_rules_test.sh SOURCE_DIR}
build=/nonexistent/make-rules-build
web=/nonexistent/make-rules-web

# target, a pattern of the line that runs the desktop build's programs, and
# for a target that may build only some, the script whose programs it runs
checks=(
  "web-test|scripts/web-test\.sh $build $web|"
  "docs|scripts/make-docs\.sh $build|scripts/make-docs.sh"
  "integrators|scripts/integrators-report\.sh $build|"
  "engines|scripts/engines-report\.sh $build|"
  "test|ctest --test-dir $build|"
  "screenshot|$build/spinning-box |"
)

# The programs a script (and the project's scripts it calls) starts from the
# build folder: $build/NAME or $build/tests/NAME, without an extension.
programs_of() {
  local scripts=("$top/$1") called
  called=$(grep -oE '\$top/scripts/[a-z_-]+\.sh' "$top/$1" | sed "s|\\\$top|$top|" | sort -u || true)
  [[ -z $called ]] || mapfile -t -O 1 scripts <<<"$called"
  grep -ohE '\$build/(tests/)?[A-Za-z_-]+([^A-Za-z_./-]|$)' "${scripts[@]}" |
    sed -E 's|\$build/(tests/)?||; s|[^A-Za-z_-]$||' | sort -u
}

failed=0
for check in "${checks[@]}"; do
  IFS='|' read -r target runs script <<<"$check"
  # Continued lines joined, so a build line names all its targets.
  plan=$(make -C "$top" -n --no-print-directory "$target" BUILD_DIR="$build" WEB_BUILD_DIR="$web" |
    sed -e ':a' -e '/\\$/N; s/\\\n//; ta')
  line_of() { { grep -nE -- "$1" <<<"$plan" || true; } | head -n 1 | cut -d: -f1; }
  run_line=$(line_of "$runs")
  build_line=$(line_of "^cmake --build $build( -j *[0-9]+)?\$")
  if [[ -n $script ]]; then
    targeted=$(line_of "^cmake --build $build( -j *[0-9]+)? --target ")
    if [[ -n $targeted && (-z $build_line || $targeted -lt $build_line) ]]; then
      named=$(sed -n "${targeted}p" <<<"$plan")
      wanted=$(programs_of "$script")
      [[ -n $wanted ]] || { echo "make $target: found no program in $script"; failed=1; continue; }
      missing=()
      for program in $wanted; do
        [[ " $named " == *" $program "* ]] || missing+=("$program")
      done
      if [[ ${#missing[@]} -gt 0 ]]; then
        echo "make $target: $script runs ${missing[*]}, which its build line does not build: $named"
        failed=1
        continue
      fi
      build_line=$targeted
    fi
  fi
  if [[ -z $run_line ]]; then
    echo "make $target: no line runs $runs; the plan was:"$'\n'"$plan"
    failed=1
  elif [[ -z $build_line || $build_line -gt $run_line ]]; then
    echo "make $target: runs the desktop build's programs (line $run_line) without building them first; the plan was:"$'\n'"$plan"
    failed=1
  else
    echo "make $target: builds what it runs (line $build_line) before it runs it (line $run_line)"
  fi
done
exit $failed

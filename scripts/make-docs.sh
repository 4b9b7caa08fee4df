#!/usr/bin/env bash
# Regenerates the README's figures from the trace tool's output with gnuplot,
# the animated picture from the real program, and the web page's screenshot.
# Run it on a display of its own: `make docs` does. Usage: make-docs.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
docs=$top/docs

"$top/scripts/docs-figures.sh" "$build/spinning-box-trace" "$build" "$docs"

# One turn of the precession, two steps a picture, from the real program.
"$top/scripts/screenshot.sh" --animate 110 2 "$build/spinning-box" "$docs/spinning-box.gif"
# The explorer on the flip, half a time unit a picture, over one
# period of omega, scaled down.
SCREENSHOT_WIDTH=480 "$top/scripts/screenshot.sh" --animate 64 50 "$build/spinning-box-explorer" \
  "$docs/explorer.gif"
# Poinsot's construction: the flip at speed 4 over about one period of
# omega, and the cones of a symmetric top spun well off its axis.
SCREENSHOT_KEYS="p plus plus" "$top/scripts/screenshot.sh" "$build/spinning-box-explorer" \
  "$docs/explorer-poinsot.png" 8
SCREENSHOT_KEYS="p" SCREENSHOT_ARGS="--sides 2,2,0.6 --omega 1.5,0,2" "$top/scripts/screenshot.sh" "$build/spinning-box-explorer" \
  "$docs/explorer-cones.png" 3
# The web page, from headless Chromium.
node "$top/scripts/web-screenshot.mjs" "${WEB_BUILD_DIR:-build-web}" "$docs/web.png"
# The explorer's page on a phone's screen and on a desktop's.
for width in 360 1280; do
  node "$top/scripts/web-screenshot.mjs" "${WEB_BUILD_DIR:-build-web}" \
    "$docs/explorer-web-$width.png" explorer "$width"
done
# The figures the README quotes, from the tests that measure them.
"$top/scripts/readme-figures.sh" "$build"
echo "Wrote docs/omega.png, error.png, flip.png, convergence.png, attitude.png, attitude_error.png, spinning-box.gif, explorer.gif, explorer-poinsot.png, explorer-cones.png, web.png, explorer-web-360.png and explorer-web-1280.png"

#!/usr/bin/env bash
# How CTest starts every test binary that opens a window: on a private
# virtual display (scripts/with-display.sh), except when it only lists the
# binary's tests. Listing opens no window, so it needs no display and starts
# none, and DISPLAY is removed so that it cannot reach one by mistake.
# Usage: on_private_display.sh COMMAND [ARGUMENT...]
set -euo pipefail
for argument in "$@"; do
  if [[ $argument == --gtest_list_tests ]]; then
    exec env -u DISPLAY "$@"
  fi
done
exec "$(dirname "$0")/../scripts/with-display.sh" "$@"

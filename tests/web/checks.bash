#!/usr/bin/env bash
# checks.bash — one of the desktop tests' screen checks (tests/x11) run on a screenshot of the page's canvas, for play.mjs.
#
#   tests/web/checks.bash ROOT TILE_BOARD CHECK SHOT.png [ARGS...]
# Exits with the check's status. The canvas shows the game's 640 x 480 frame 1:1, so the window
# tests' thresholds and points hold as they are.
ROOT=$1
source "$ROOT/tests/x11/lib.bash"
TOOL=$2  # lib.bash looks for the tool beside a Linux game
source "$ROOT/tests/x11/board_checks.bash"
shift 2
"$@"

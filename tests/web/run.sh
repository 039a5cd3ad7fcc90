#!/usr/bin/env bash
# run.sh — the browser game's tests: dist/web served on the loopback and played in a headless Chromium, at the 1:1 size (play.mjs), on a phone's screen by touch alone (phone.mjs, with phone_points beside TILE_BOARD), with deals to share (deals.mjs), by a screen reader's words alone (reader.mjs), and with the browser's wish for less motion (motion.mjs).
#
#   tests/web/run.sh ROOT TILE_BOARD
# ROOT is the repository, after scripts/build-web has filled ROOT/dist/web and `npm ci` has
# installed tests/web's packages; TILE_BOARD is the native build's tests/tile_board.
set -euo pipefail
ROOT=$(cd "$1" && pwd)
TOOL=$2
[ -f "$ROOT/dist/web/index.html" ] || { echo "FAIL: no $ROOT/dist/web/index.html: run scripts/build-web first" >&2; exit 1; }
[ -d "$ROOT/tests/web/node_modules/puppeteer-core" ] || { echo "FAIL: run npm ci in $ROOT/tests/web first" >&2; exit 1; }
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || { echo "FAIL: no Chromium at ${CHROMIUM:-/usr/bin/chromium} (apt-get install chromium)" >&2; exit 1; }
node "$ROOT/tests/web/play.mjs" "$ROOT" "$TOOL"
node "$ROOT/tests/web/phone.mjs" "$ROOT" "$TOOL"
node "$ROOT/tests/web/deals.mjs" "$ROOT" "$TOOL"
node "$ROOT/tests/web/reader.mjs" "$ROOT" "$TOOL"
node "$ROOT/tests/web/motion.mjs" "$ROOT" "$TOOL"

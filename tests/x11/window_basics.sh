#!/usr/bin/env bash
# window_basics.sh — the real window: its name and size, Escape, closing it, and one copy at a time.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
CLOSE="$(dirname "$GAME")/tests/close_window"

start_xvfb

start_game
size=$(client_size)
[ "$size" = "640x480" ] || fail "client area is $size, not 640x480"

# A second copy beside the first refuses to start.
second=0
(cd "$ROOT" && timeout 20 "$GAME") 2>"$WORK/second.err" || second=$?
[ "$second" = 255 ] || fail "a second copy exited with $second, not 255"

wait_for_title
key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"

start_game
"$CLOSE" "$WID"
wait_game
[ "$GAME_STATUS" = 0 ] || fail "closing the window ended the game with status $GAME_STATUS"

# No display at all, or one that does not answer: one line on stderr and status 255, never an
# invisible window. Display 65000 is one no test starts.
for display in "" :65000; do
  nodisplay=0
  (cd "$ROOT" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${display:+DISPLAY=$display} timeout 20 "$GAME") \
    2>"$WORK/nodisplay.err" || nodisplay=$?
  [ "$nodisplay" = 255 ] || fail "with DISPLAY ${display:-unset} the game exited with $nodisplay"
  [ "$(wc -l <"$WORK/nodisplay.err")" = 1 ] || fail "with DISPLAY ${display:-unset} stderr was: $(cat "$WORK/nodisplay.err")"
done
echo "ok"

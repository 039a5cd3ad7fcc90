#!/usr/bin/env bash
# window_scale.sh — the real window resized: the frame scaled whole on black, and clicks landing on the list row under the pointer.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game
list_shown() { [ "$(dark "$(shot list)" 435 60 100 16)" -gt 10 ]; }
# The screenshot equals the 640 x 480 one with every pixel made a 2 x 2 square.
doubled() {
  local now
  now=$(shot doubled_now)
  [ "$(compare -metric AE "$WORK/doubled.png" "$now" null: 2>&1)" = 0 ]
}
# The first picture's tile colours in the preview, at frame (x, y) scaled by $1/$2 and moved by $3.
preview_shown() {
  local shot t x y
  shot=$(shot preview)
  for t in $(seq 0 15); do
    x=$(((110 + 45 * (t % 4) + 22) * $1 / $2 + $3))
    y=$(((60 + 45 * (t / 4) + 22) * $1 / $2))
    [ "$(pixel "$shot" "$x" "$y")" = "$("$TOOL" colour "$t")" ] || return 1
  done
}
# A 640 x 480 frame in a 1000 x 600 window: 800 x 600, black bars of 100 pixels left and right.
bars_black() {
  local shot
  shot=$(shot bars)
  [ "$(count "$shot" 0,0,0 0 0 100 600)" = 60000 ] && [ "$(count "$shot" 0,0,0 900 0 100 600)" = 60000 ]
}

# A screen large enough for the frame at twice its size.
start_xvfb 1600x1200
start_game "$WORK/game"
xdotool windowmove "$WID" 0 0
[ "$(client_size)" = 640x480 ] || fail "the window opened at $(client_size), not 640x480"
# The pointer stays in the corner, on no area at any size, unless a step moves it.
xdotool mousemove --window "$WID" 0 0
key z
until_true list_shown || fail "no list after Z"
convert "$(shot small)" -sample 200% "$WORK/doubled.png"

xdotool windowsize "$WID" 1280 960
until_true size_is 1280x960 || fail "the window did not become 1280x960"
until_true doubled || fail "at 1280x960 the frame is not the 640x480 one doubled pixel for pixel"

# A click on the first row, in window pixels, chooses the first picture: its preview appears.
click_at 900 130
until_true preview_shown 2 1 0 || fail "a click on the first row at 1280x960 chose no picture"
key x

xdotool windowsize "$WID" 1000 600
until_true size_is 1000x600 || fail "the window did not become 1000x600"
until_true bars_black || fail "at 1000x600 the bars beside the frame are not black"
click_at $((100 + 450 * 5 / 4)) $((65 * 5 / 4))
until_true preview_shown 5 4 100 || fail "a click on the first row at 1000x600 chose no picture"

xdotool windowsize "$WID" 640 480
until_true size_is 640x480 || fail "the window did not come back to 640x480"
until_true preview_shown 1 1 0 || fail "back at 640x480 the frame is not where it was"

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

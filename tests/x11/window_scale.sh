#!/usr/bin/env bash
# window_scale.sh — the real window resized: the frame scaled whole on black, and clicks landing on the list row under the pointer.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game
# The screenshot equals the 640 x 480 one with every pixel made a 2 x 2 square.
doubled() {
  local now
  now=$(shot doubled_now)
  [ "$(compare -metric AE "$WORK/doubled.png" "$now" null: 2>&1)" = 0 ]
}
# Two screenshots in a row the same: the screen has settled; the last kept as settled.png.
stable_at_double() {
  local first second
  first=$(shot settle_a)
  second=$(shot settle_b)
  [ "$(compare -metric AE "$first" "$second" null: 2>&1)" = 0 ] && cp "$second" "$WORK/settled.png"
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
# A 640 x 480 frame in a 1000 x 600 window: 800 x 600, black bars of 100 pixels left and right (and
# the frame between them drawn, as a window not yet drawn again is black throughout).
bars_black() {
  local shot
  shot=$(shot bars)
  [ "$(count "$shot" 0,0,0 0 0 100 600)" = 60000 ] && [ "$(count "$shot" 0,0,0 900 0 100 600)" = 60000 ] &&
    not_black "$shot" 100 0 800 600
}
# The list with the preview empty again, at frame (x, y) scaled by $1/$2 and moved by $3: the first
# tile's colour gone from its place, the frame drawn.
preview_gone() {
  local shot
  shot=$(shot gone)
  not_black "$shot" "$3" 0 $((640 * $1 / $2)) $((480 * $1 / $2)) &&
    [ "$(pixel "$shot" $((132 * $1 / $2 + $3)) $((82 * $1 / $2)))" != "$("$TOOL" colour 0)" ]
}

# A screen large enough for the frame at twice its size.
start_xvfb 1600x1200
start_game "$WORK/game"
xdotool windowmove "$WID" 0 0
[ "$(client_size)" = 640x480 ] || fail "the window opened at $(client_size), not 640x480"
# The pointer stays in the corner, on no area at any size, unless a step moves it.
xdotool mousemove --window "$WID" 0 0
wait_for_title
key z
# The reference is the very frame that showed the list.
list=$(shot_when list shows_list)
convert "$list" -sample 200% "$WORK/doubled.png"

xdotool windowsize "$WID" 1280 960
until_true size_is 1280x960 || fail "the window did not become 1280x960"
until_true doubled || fail "at 1280x960 the frame is not the 640x480 one doubled pixel for pixel"

# A click on the first row, in window pixels, chooses the first picture: its preview appears.
click_at 900 130
until_true preview_shown 2 1 0 || fail "a click on the first row at 1280x960 chose no picture"
# The preview reached the window as a changed part only; with the pointer off every area it is the
# very frame 640 x 480 shows, doubled: nothing left over from the list before it.
xdotool mousemove --window "$WID" 0 0
until_true stable_at_double || fail "at 1280x960 the screen did not settle after the pointer left"
xdotool windowsize "$WID" 640 480
until_true size_is 640x480 || fail "the window did not become 640x480"
until_true preview_shown 1 1 0 || fail "at 640x480 the chosen picture's preview is not shown"
convert "$(shot chosen)" -sample 200% "$WORK/chosen_doubled.png"
[ "$(compare -metric AE "$WORK/chosen_doubled.png" "$WORK/settled.png" null: 2>&1)" = 0 ] ||
  fail "the preview sent as a changed part at 1280x960 differs from the whole frame doubled"
xdotool windowsize "$WID" 1280 960
until_true size_is 1280x960 || fail "the window did not come back to 1280x960"
key x

xdotool windowsize "$WID" 1000 600
until_true size_is 1000x600 || fail "the window did not become 1000x600"
until_true bars_black || fail "at 1000x600 the bars beside the frame are not black"
# The choice taken back before the next click, so that the preview after it is the click's own.
until_true preview_gone 5 4 100 || fail "X at 1280x960 did not take the choice back"
click_at $((100 + 450 * 5 / 4)) $((65 * 5 / 4))
until_true preview_shown 5 4 100 || fail "a click on the first row at 1000x600 chose no picture"

xdotool windowsize "$WID" 640 480
until_true size_is 640x480 || fail "the window did not come back to 640x480"
until_true preview_shown 1 1 0 || fail "back at 640x480 the frame is not where it was"

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

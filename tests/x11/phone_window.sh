#!/usr/bin/env bash
# phone_window.sh — a desktop window made tall and narrow gets the phone's layout at its own pixels, and made wide again the classic screens, the chosen picture kept across both.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game

GREEN=30,84,46
# The phone's pictures screen across a window $2 pixels wide: its green band along the whole top.
phone_pictures() { [ "$(count "$1" "$GREEN" 0 0 "$2" 4)" = $(($2 * 4)) ]; }
phone_pictures_480() { phone_pictures "$1" 480; }
# The phone's picture opened large: the first tile's colour somewhere in the middle of the window.
phone_opened() { phone_pictures "$1" 480 && [ "$(count "$1" "$("$TOOL" colour 0)" 0 230 480 342)" -gt 1000 ]; }

start_xvfb 1600x1200
start_game "$WORK/game"
xdotool windowmove "$WID" 0 0
wait_for_title
key z
shot_when list shows_list >/dev/null

# Tall and narrow: the phone's pictures, drawn across the window's own 480 pixels.
xdotool windowsize "$WID" 480 800
until_true size_is 480x800 || fail "the window stayed $(client_size)"
shot_when phone_list phone_pictures_480 >/dev/null
# Its first card (the plain picture) clicked as a person clicks: opened large.
xdotool mousemove --window "$WID" 120 200 sleep 0.05 mousedown 1 sleep 0.15 mouseup 1
shot_when phone_opened phone_opened >/dev/null

# Wide again: the classic list, with the same picture chosen (its OK button shown).
xdotool windowsize "$WID" 640 480
until_true size_is 640x480 || fail "the window stayed $(client_size)"
shot_when classic_again shows_choice >/dev/null
key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
echo "ok"

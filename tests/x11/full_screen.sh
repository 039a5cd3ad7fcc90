#!/usr/bin/env bash
# full_screen.sh — F11 and Alt+Enter switch desktop full screen on and off under a window manager, the frame scaled to the screen.
#
# Full screen is the window manager's to grant, so this test runs one (openbox, which focuses new
# windows as desktops do); the other window tests run without.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game

# The title fills the screen: its sky at the top corners, its meadow at the bottom ones, and the
# screen drawn throughout.
title_fills_screen() {
  local shot
  shot=$(shot full)
  [ "$(pixel "$shot" 2 2)" != 0,0,0 ] && [ "$(pixel "$shot" 1021 2)" != 0,0,0 ] &&
    [ "$(pixel "$shot" 2 765)" != 0,0,0 ] && [ "$(pixel "$shot" 1021 765)" != 0,0,0 ] &&
    not_black "$shot" 0 0 1024 768
}

start_xvfb 1024x768
openbox >"$WORK/openbox.log" 2>&1 &
until_true xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "openbox did not start"
start_game "$WORK/game"
until_true size_is 640x480 || fail "the window opened at $(client_size)"
# A window mapped while openbox was still starting is not always taken in as the active one, and
# the game stays paused (showing nothing) until its window is first active: activate it first.
active() { [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$WID")" ]; }
activated() { active || { xdotool windowactivate "$WID" 2>/dev/null || true; false; }; }
until_true activated || fail "the game's window never became the active one"
wait_for_title

# Each key waits for the title drawn at the size the key before it gave.
for toggle in F11 alt+Return; do
  key "$toggle"
  until_true size_is 1024x768 || fail "$toggle did not make the window full screen ($(client_size))"
  until_true title_fills_screen || fail "after $toggle the title does not fill the screen"
  key "$toggle"
  until_true size_is 640x480 || fail "$toggle again did not bring the window back to 640x480 ($(client_size))"
  wait_for_title
done

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

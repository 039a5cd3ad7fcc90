#!/usr/bin/env bash
# play_through.sh — a whole game in a real window, driven only by keys and clicks: title, list, deal, solution, result, list.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
TOOL="$(dirname "$GAME")/tests/tile_board"

# The game runs from a folder of its own: the shipped screen images and sounds, and one picture
# of sixteen plain tiles whose colours tell the tiles apart on a screenshot.
mkdir -p "$WORK/game/dat/img"
cp -r "$ROOT/dat/system" "$WORK/game/dat/system"
"$TOOL" picture "$WORK/game/dat/img/plain.png"

source "$(dirname "$0")/board_checks.bash"

start_xvfb
start_game "$WORK/game"
sleep 1

title=$(shot title)
[ "$(count "$title" 0,0,0 220 100 200 220)" -lt 4400 ] || fail "the title shows no logo"

key z
sleep 0.5
list=$(shot list)
[ "$(dark "$list" 435 60 100 16)" -gt 10 ] || fail "the list shows no picture name"
[ "$(dark "$list" 480 420 60 16)" -gt 5 ] || fail "the list shows no page counter"

# A click on the first row chooses the picture: its tiles appear in the preview, 45 pixels apart.
click_at 450 65
sleep 0.5
chosen=$(shot chosen)
expect_tiles "$chosen" $(preview_points)
[ "$(dark "$chosen" 160 340 100 16)" -gt 10 ] || fail "no OK button after choosing"

# The pointer rests on the OK button for a pass before the click starts the game.
xdotool mousemove --window "$WID" 200 350
sleep 0.3
xdotool click 1
sleep 0.5
dealt=$(shot dealt)
[ "$(count "$dealt" 0,0,0 0 0 640 480)" -gt 19000 ] || fail "no gap and grid on the dealt board"
moves=$("$TOOL" solve "$dealt") || fail "could not read the dealt board"
[ -n "$moves" ] || fail "the board was dealt solved"
key --delay 40 $moves
sleep 0.5

# Solved: the whole picture, the missing tile back, no grid.
solved=$(shot solved)
expect_tiles "$solved" $(board_points)
[ "$(count "$solved" 0,0,0 0 0 640 480)" = 0 ] || fail "the solved picture shows black pixels"

key z
sleep 0.5
[ "$(count "$(shot congratulation)" 255,5,255 200 240 240 40 30)" -gt 50 ] || fail "no congratulation"
key z
sleep 0.5
[ "$(dark "$(shot notice)" 200 236 240 44)" -gt 50 ] || fail "no notice of the return"
key z
sleep 0.5
back=$(shot back)
[ "$(dark "$back" 435 60 100 16)" -gt 10 ] || fail "not back on the list"
[ "$(pixel "$back" 132 82)" != "$("$TOOL" colour 0)" ] || fail "the picture still shows as chosen"

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

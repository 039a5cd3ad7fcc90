#!/usr/bin/env bash
# play_through.sh — a whole game in a real window, driven only by keys and clicks: title, list, deal, tiles caught gliding, a solution of keys and clicks, result, list.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"

# The game runs from a folder of its own, with one picture of plain tiles.
make_plain_game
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

# A move glides its tiles into place over about 100 ms: the tool sends the input while grabbing the
# window's frames, and prints the tiles of the first frame that shows some between two cells.
opposite() { case $1 in Up) echo Down ;; Down) echo Up ;; Left) echo Right ;; *) echo Left ;; esac; }
catch_glide() { "$TOOL" glide "$WID" "$@" 2>>"$WORK/glide.log" || true; }

# The first move of the solution (and back again, should a busy machine hide the glide).
first=${moves%% *}
GLIDING=""
for try in 1 2 3 4; do
  if [ $((try % 2)) = 1 ]; then arrow=$first; else arrow=$(opposite "$first"); fi
  GLIDING=$(catch_glide "$WORK/gliding.png" xdotool key --window "$WID" "$arrow")
  [ -n "$GLIDING" ] && break
done
[ -n "$GLIDING" ] || fail "no frame caught a tile gliding after a key"
[ "$(wc -l <<<"$GLIDING")" = 1 ] || fail "a key set more than one tile gliding: $GLIDING"

# The board at rest again (no tile between cells), read and planned as keys and clicks.
plan=""
for _ in $(seq 20); do
  rest=$(shot rest)
  if [ -z "$("$TOOL" offgrid "$rest")" ] && plan=$("$TOOL" plan "$rest"); then break; fi
  plan=""
done
[ -n "$plan" ] || fail "could not read the board at rest"
grep -q '^key ' <<<"$plan" || fail "the plan has no key: $plan"
grep -q '^click ' <<<"$plan" || fail "the plan has no click: $plan"

# Each input is followed by a pause of a few passes, as a quick player's. The first clicks are sent
# while frames are grabbed, until one shows its tiles gliding as a key's do.
click_glide=""
while read -r kind a b; do
  if [ "$kind" = key ]; then
    xdotool key --window "$WID" "$a" sleep 0.06
  elif [ -z "$click_glide" ]; then
    click_glide=$(catch_glide "$WORK/click_gliding.png" xdotool mousemove --window "$WID" "$a" "$b" click 1)
  else
    xdotool mousemove --window "$WID" "$a" "$b" click 1 sleep 0.06
  fi
done <<<"$plan"
[ -n "$click_glide" ] || fail "no frame caught tiles gliding after a click"

# The result screen's finished picture once the last move is in; it has no gap and no grid.
for _ in $(seq 50); do
  [ "$(count "$(shot solved)" 0,0,0 0 0 640 480)" = 0 ] && break
done

# Solved: the whole picture, the missing tile back, no grid.
solved="$WORK/solved.png"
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

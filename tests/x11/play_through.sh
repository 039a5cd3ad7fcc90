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
# The title, its logo over the background, before any key.
wait_for_title

key z
list=$(shot_when list shows_list)
[ "$(dark "$list" 480 420 60 16)" -gt 5 ] || fail "the list shows no page counter"

# A click on the first row chooses the picture: its tiles appear in the preview, 45 pixels apart.
click_at 450 65
chosen=$(shot_when chosen chosen_with_tiles)
expect_tiles "$chosen" $(preview_points)

# A pass reads the button, and the OK button's area from where the pointer was in the pass before;
# held down until the board shows, the click is read in a pass after the pointer came to rest on OK,
# however long the passes take. (A quick click in the pass of the move is not a start.)
xdotool mousemove --window "$WID" 200 350
xdotool mousedown 1
dealt=$(shot_when dealt board_at_rest)
xdotool mouseup 1
[ "$(count "$dealt" 0,0,0 0 0 640 480)" -gt 19000 ] || fail "no gap and grid on the dealt board"
moves=$("$TOOL" solve "$dealt") || fail "could not read the dealt board"
[ -n "$moves" ] || fail "the board was dealt solved"

# The first deal of the run says where the menu is, on a band over the bottom row of tiles, until
# the first move: one key away from the solution's first move (so the board stays unsolved) takes
# it away, and every frame watched below shows the bottom row whole.
hint_shown "$dealt" || fail "no line about the menu over the first deal ($dealt)"
SIDE=4
read -ra BOARD <<<"$("$TOOL" read "$dealt" 4)"
for ((GAP = 0; BOARD[GAP] != 0; ++GAP)); do :; done
for opening in Up Left Down Right; do
  [ "$opening" != "${moves%% *}" ] && [ "$(source_of "$opening")" -ge 0 ] && break
done
key "$opening"
move "$opening"
rest=$(shot_when first_move settled_as "${BOARD[*]}")
moves=$("$TOOL" solve "$rest") || fail "could not read the board after the first move"

# A move glides its tiles into place over about 100 ms: the tool sends the input while grabbing the
# window's frames, and prints the tiles of the first frame that shows some between two cells.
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
solved=$(shot_when solved solved_board)

# Solved: the whole picture, the missing tile back, no grid.
expect_tiles "$solved" $(board_points)
[ "$(count "$solved" 0,0,0 0 0 640 480)" = 0 ] || fail "the solved picture shows black pixels"

back=$(result_to_list shows_list)
[ "$(pixel "$back" 132 82)" != "$("$TOOL" colour 0)" ] || fail "the picture still shows as chosen"

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

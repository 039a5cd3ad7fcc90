#!/usr/bin/env bash
# mouse_only.sh — a whole run with the mouse alone, through the game's menu: a 3 x 3 board chosen on the list, a move undone, the board stepped home, back to the list, the sound off, and Quit; not one key pressed.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
# One picture of plain tiles cut 3 x 3, on the list's first row.
make_plain_game 3
source "$(dirname "$0")/board_checks.bash"
source "$(dirname "$0")/menu_checks.bash"
CHECK="$(dirname "$GAME")/tests/data_check"

SIDE=3
# The sizes the board-size item goes through from the first start's 4 x 4, one a click.
SIZES_TO_3=(5 6 7 8 3)
# Where a click or right-click finds nothing of the list to press; on the board it lands on the
# bottom-left cell, where a right-click moves no tile.
QUIET_X=40
QUIET_Y=440

# The preview, drawn 180 pixels square at 110, 60, is cut in N x N by black lines 1 pixel wide (but
# for the classic 4 x 4, which keeps its preview without lines). The row at y 72 crosses every line
# down and meets none across at any size.
preview_cut() {
  local k
  [ "$("$TOOL" count "$1" 0,0,0 110 72 180 1)" = $(($2 == 4 ? 0 : $2 - 1)) ] || return 1
  [ "$2" != 4 ] || return 0
  for ((k = 1; k < $2; ++k)); do
    [ "$(pixel "$1" $((110 + $(edge 180 $k "$2"))) 72)" = 0,0,0 ] || return 1
  done
}
chosen_at_size() { shows_choice "$1" && preview_cut "$1" "$2" && ! menu_shown "$1" LIST; }

# The board one step of the menu left: one move away from BOARD (which it becomes), or the
# finished picture.
stepped() {
  local next way
  finished_at_size "$1" "$SIDE" && return 0
  grid_of_size "$1" "$SIDE" && next=$(read_board "$1" "$SIDE") && [ "$next" != "${BOARD[*]}" ] || return 1
  for way in Up Down Left Right; do
    (move "$way" && [ "${BOARD[*]}" = "$next" ]) && { move "$way"; return 0; }
  done
  fail "a step of the menu left $next, no move away from ${BOARD[*]} ($1)"
}

# The sound's mark at the top right: the dark plate, light text on it.
sound_mark() {
  [ "$("$TOOL" count "$1" 24,24,24 540 8 92 26)" -gt 1000 ] && [ "$("$TOOL" count "$1" 255,255,255 540 8 92 26 80)" -gt 20 ]
}
no_sound_mark() { [ "$("$TOOL" count "$1" 24,24,24 540 8 92 26)" = 0 ]; }

start_xvfb
start_game "$WORK/game"
wait_for_title

# A click goes on from the title, and one on the first row chooses the picture, cut 4 x 4.
press 320 240
shot_when list shows_list >/dev/null
press 450 65
shot_when chosen chosen_at_size 4 >/dev/null

# The board-size item, clicked once a size from 4 x 4 round to 3 x 3: the menu stays open
# meanwhile, its box over the preview, which shows each size once the menu is closed.
for size in "${SIZES_TO_3[@]}"; do
  press "$QUIET_X" "$QUIET_Y" 3
  shot_when "list_menu$size" menu_shown LIST >/dev/null
  choose_item LIST size
  shot_when "size$size" menu_shown LIST >/dev/null
  # A click outside the box closes it, and chooses nothing on the list.
  press "$QUIET_X" "$QUIET_Y"
  shot_when "size_chosen$size" chosen_at_size "$size" >/dev/null
done

# OK starts the game: a 3 x 3 board, without the first deal's line about the menu (the menu was
# opened in this run), its grid whole down to the foot.
press 200 350
dealt=$(shot_when dealt dealt_at_size "$SIDE")
read -ra BOARD <<<"$(read_board "$dealt" "$SIDE")"
DEAL="${BOARD[*]}"
GAP=0

# A click on the tile below the gap moves it up, and the menu's undo takes it back.
cell=$(source_of Up)
press "$(middle 640 $((cell % SIDE)) "$SIDE" 0)" "$(middle 480 $((cell / SIDE)) "$SIDE" 0)"
move Up
shot_when moved board_reads "$SIDE" "${BOARD[*]}" >/dev/null
press "$QUIET_X" "$QUIET_Y" 3
shot_when undo_menu menu_shown PLAY >/dev/null
choose_item PLAY undo
shot_when undone board_reads "$SIDE" "$DEAL" >/dev/null
read -ra BOARD <<<"$DEAL"
GAP=0

# The menu's step, again and again until the picture is whole: each one move.
steps=0
until finished_at_size "$(shot "step$steps")" "$SIDE"; do
  press "$QUIET_X" "$QUIET_Y" 3
  shot_when "step_menu$steps" menu_shown PLAY >/dev/null
  choose_item PLAY step
  steps=$((steps + 1))
  shot_when "step$steps" stepped >/dev/null
done

# On the result screen the menu leads back to the list, where nothing is chosen.
press "$QUIET_X" "$QUIET_Y" 3
shot_when result_menu menu_shown RESULT >/dev/null
choose_item RESULT to_list
shot_when back shows_list_only >/dev/null

# The sound switched off from the menu: its mark shows for a while, and the menu stays open.
press "$QUIET_X" "$QUIET_Y" 3
shot_when sound_menu menu_shown LIST >/dev/null
choose_item LIST sound
AWAIT_PAUSE=0 shot_when muted_mark sound_mark >/dev/null
muted=$(shot_when mark_gone no_sound_mark)
menu_shown "$muted" LIST || fail "the menu closed as the sound was switched ($muted)"

# Quit ends the game, which kept what the menu set: 3 x 3, and the sound off.
choose_item LIST quit
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Quit ended the game with status $GAME_STATUS"
settings="$XDG_DATA_HOME/tilora/settings.json"
"$CHECK" "$settings" >/dev/null || fail "the settings left are no file the game reads: $(cat "$settings")"
grep -q '"board_side": *3' "$settings" && grep -q '"muted": *true' "$settings" ||
  fail "the settings left do not hold 3 x 3 and the sound off: $(cat "$settings")"
echo "ok"

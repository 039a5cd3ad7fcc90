#!/usr/bin/env bash
# sizes.sh — boards of other sizes in a real window: a 3 x 3 game with moves taken back, the strip switched on and off, and S held to the result; then a 5 x 5 game solved by S.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"

# One picture for each size played, of plain tiles cut as that board cuts it: plain3 on the list's
# first row (row 3), plain5 on the next.
make_plain_game 3 5
source "$(dirname "$0")/board_checks.bash"

# Holding S steps once at once, then every 5 passes after 30: some 25 s for a 5 x 5 board (up to
# 260 moves) at 60 passes a second, and a loaded machine may run at half that pace or less.
SOLVE_LIMIT=180

# The preview (180 x 180 at 110, 60) of a board of N: tile t in part t of its cut, a black line
# between the parts, and "N x N" in dark text below it.
preview_at_size() {
  local shot=$1 n=$2 t k
  for ((t = 0; t < n * n; ++t)); do
    [ "$(pixel "$shot" "$(middle 180 $((t % n)) "$n" 110)" "$(middle 180 $((t / n)) "$n" 60)")" = "$("$TOOL" colour $t)" ] || return 1
  done
  for ((k = 1; k < n; ++k)); do
    [ "$(count "$shot" 0,0,0 $((110 + $(edge 180 $k "$n"))) 60 1 180)" -ge 170 ] || return 1
    [ "$(count "$shot" 0,0,0 110 $((60 + $(edge 180 $k "$n"))) 180 1)" -ge 170 ] || return 1
  done
  [ "$(dark "$shot" 170 244 80 20)" -gt 10 ]
}
chosen_at_size() { shows_choice "$1" && preview_at_size "$1" "$2"; }

# The strip (board_checks.bash) on the result screen of a game S helped: "helped by S" from x 420.
helped_shown() { strip_shown "$1" && [ "$(count "$1" 255,255,255 420 458 220 22 80)" -gt 20 ]; }

# Waits for the board of play to show BOARD; $1 names what led to it.
expect_board() {
  shot_when "$1" board_reads "$SIDE" "${BOARD[*]}" >/dev/null
}

# Holds S until the result screen shows the finished picture of N, and lets it go.
solve_with_s() {
  xdotool keydown --window "$WID" s
  AWAIT_LIMIT=$SOLVE_LIMIT AWAIT_PAUSE=1 shot_when "solved$1" finished_at_size "$1" >/dev/null
  xdotool keyup --window "$WID" s
}

start_xvfb
start_game "$WORK/game"
wait_for_title
key z
shot_when list shows_list >/dev/null

# 3 on the list, then the first row's picture chosen: its preview cut 3 x 3.
SIDE=3
key 3
key z
shot_when chosen3 chosen_at_size "$SIDE" >/dev/null
key z
dealt=$(shot_when dealt3 first_dealt_at_size "$SIDE")
read -ra BOARD <<<"$(read_board "$dealt" "$SIDE")"
DEAL="${BOARD[*]}"
GAP=0

# A few moves, each seen on the board before the next: an arrow, a click on the far tile of the
# gap's row (two tiles slide, two moves), another arrow.
moves=()
key Up
move Up
moves+=(Up)
expect_board after_up
click_at "$(middle 640 2 "$SIDE" 0)" "$(middle 480 1 "$SIDE" 0)"
move Left
move Left
moves+=(Left Left)
expect_board after_click
key Up
move Up
moves+=(Up)
expect_board after_second_up
[ "${BOARD[*]}" != "$DEAL" ] || fail "the moves left the board as dealt"

# The strip: on with I, off again with a second I, over the board of play (the line about the menu
# gone with the first move).
key i
shot_when strip_on strip_shown >/dev/null
key i
shot_when strip_off strip_hidden >/dev/null

# Backspace as many times as there were moves, each taking back the last one still counted.
for ((i = ${#moves[@]} - 1; i >= 0; --i)); do
  key BackSpace
  move "$(opposite "${moves[i]}")"
  expect_board "taken_back_to_move_$i"
done
[ "${BOARD[*]}" = "$DEAL" ] || fail "the board worked out after taking back every move is not the deal"

# S held solves the board; the strip on the result screen says S helped.
solve_with_s "$SIDE"
key i
shot_when helped helped_shown >/dev/null
key i
shot_when helped_off strip_hidden >/dev/null
result_to_list shows_list_only >/dev/null

# The second row's picture, at 5 x 5, solved by S from the deal.
SIDE=5
key Down
shot_when row4 cursor_on_row 4 >/dev/null
key 5
key z
shot_when chosen5 chosen_at_size "$SIDE" >/dev/null
key z
shot_when dealt5 dealt_at_size "$SIDE" >/dev/null
solve_with_s "$SIDE"
result_to_list shows_list_only >/dev/null

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

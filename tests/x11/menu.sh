#!/usr/bin/env bash
# menu.sh — the game's menu over the board in a real window: opened by a right-click, Tab, F1 and a press held still, closed by Escape with the game going on; swipes on the board make the arrows' moves.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game
source "$(dirname "$0")/board_checks.bash"
source "$(dirname "$0")/menu_checks.bash"

# The ways into the menu. Each press lands on a tile off the gap's row and column, where a click
# slides nothing: the long one is held well past the half second that opens the menu.
WAYS=(right-click Tab F1 long-press)
# Swipes in turn from the deal, the gap at home: the way the hand goes, which is the move it must
# make (the tile beside the gap goes that way), and the move the press itself makes as it lands on
# a tile of the gap's line ("-" for a press off them, which slides nothing). The last press slides
# its tile, and the swipe after it must add nothing, though the tile below the gap could go up.
SWIPES=(
  "Left -"
  "Up -"
  "Right -"
  "Down -"
  "Up Left"
)

# The middle of a cell of the 4 x 4 board.
cell_x() { echo $((160 * ($1 % 4) + 80)); }
cell_y() { echo $((120 * ($1 / 4) + 60)); }
# A cell off the gap's row and column.
off_the_gap() { echo $(((GAP / 4 + 2) % 4 * 4 + (GAP % 4 + 2) % 4)); }

open_by() {
  local cell
  cell=$(off_the_gap)
  case $1 in
    right-click) press "$(cell_x "$cell")" "$(cell_y "$cell")" 3 ;;
    long-press) xdotool mousemove --window "$WID" "$(cell_x "$cell")" "$(cell_y "$cell")" sleep 0.05 mousedown 1 sleep 0.7 mouseup 1 ;;
    *) key "$1" ;;
  esac
}

# A hand's stroke from the middle of cell $1 the way $2, half a tile long in four steps: the button
# goes down where it starts, and up where it ends.
swipe() {
  local x y dx=0 dy=0 i path=()
  x=$(cell_x "$1")
  y=$(cell_y "$1")
  case $2 in
    Left) dx=-20 ;;
    Right) dx=20 ;;
    Up) dy=-15 ;;
    Down) dy=15 ;;
  esac
  for i in 1 2 3 4; do path+=(mousemove --window "$WID" $((x + i * dx)) $((y + i * dy)) sleep 0.03); done
  xdotool mousemove --window "$WID" "$x" "$y" sleep 0.05 mousedown 1 sleep 0.05 "${path[@]}" mouseup 1
}

start_xvfb
start_fresh_deal

# Each way opens the box over the board; Escape closes it, and the board shows again as it was,
# with the game still running.
before=$DEALT
for way in "${WAYS[@]}"; do
  open_by "$way"
  shot_when "menu_$way" menu_shown PLAY >/dev/null
  key Escape
  closed=$(shot_when "closed_$way" menu_gone "$before" PLAY)
  board_is "$closed" "${BOARD[*]}" || fail "the board changed under the menu opened by $way ($closed)"
  kill -0 "$GAME_PID" 2>/dev/null && xwininfo -id "$WID" >/dev/null 2>&1 || fail "Escape on the menu opened by $way ended the game"
  before=$closed
done

for line in "${SWIPES[@]}"; do
  read -r way pressed <<<"$line"
  if [ "$pressed" = - ]; then
    from=$(off_the_gap)
    move "$way"
  else
    from=$(source_of "$pressed")
    move "$pressed"
  fi
  swipe "$from" "$way"
  shot_when "swiped_${way}_$pressed" settled_as "${BOARD[*]}" >/dev/null
done

# Escape with the menu closed still ends the game.
key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

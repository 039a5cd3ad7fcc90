# board_checks.bash — where the play-through tests expect tiles on a screenshot, through $TOOL (tile_board), their screens of play, and the board a move leaves.
# Sourced after lib.bash (which gives count, dark and the list's checks), with TOOL set.

# Whether a screenshot shows tiles 0, 1 ... at the points given (x y per tile).
tiles_at() {
  local shot=$1 t=0
  shift
  while [ $# -gt 0 ]; do
    [ "$(pixel "$shot" "$1" "$2")" = "$("$TOOL" colour $t)" ] || return 1
    t=$((t + 1))
    shift 2
  done
}
expect_tiles() {  # screenshot, then per tile: x y of a pixel that must show that tile's colour
  local shot=$1 t=0
  shift
  while [ $# -gt 0 ]; do
    [ "$(pixel "$shot" "$1" "$2")" = "$("$TOOL" colour $t)" ] || fail "$(basename "$shot"): tile $t not at $1,$2"
    t=$((t + 1))
    shift 2
  done
}
preview_points() { for t in $(seq 0 15); do echo $((110 + 45 * (t % 4) + 22)) $((60 + 45 * (t / 4) + 22)); done; }
board_points() { for t in $(seq 0 15); do echo $((160 * (t % 4) + 80)) $((120 * (t / 4) + 60)); done; }

# The plain picture chosen: the OK button, and its tiles in the preview once decoded.
# shellcheck disable=SC2046  # the points are words by design
chosen_with_tiles() { shows_choice "$1" && tiles_at "$1" $(preview_points); }
# The board read from a frame at rest: the gap and grid drawn and every cell showing a whole tile (a
# frame of the screen going black before the deal, or of tiles gliding, is not read).
board_at_rest() { [ "$(count "$1" 0,0,0 0 0 640 480)" -gt 19000 ] && "$TOOL" solve "$1" >/dev/null 2>&1; }
# A 4 x 4 board at rest with the strip off: every tile in a cell, every cell a different tile.
settled() { strip_hidden "$1" && [ -z "$("$TOOL" offgrid "$1")" ] && "$TOOL" read "$1" 4 >/dev/null 2>&1; }
# The 4 x 4 board in a screenshot reads as $2 (tiles row by row, 0 for the gap).
board_is() { [ "$("$TOOL" read "$1" 4 2>/dev/null)" = "$2" ]; }
settled_as() { settled "$1" && board_is "$1" "$2"; }
# The finished picture: no gap, no grid, nothing black.
solved_board() { [ "$(count "$1" 0,0,0 0 0 640 480)" = 0 ]; }
# The result screen's messages: the congratulation in magenta, then the notice of the return in dark
# text without it.
congratulated() { [ "$(count "$1" 255,5,255 200 240 240 40 30)" -gt 50 ]; }
noticed() { [ "$(dark "$1" 200 236 240 44)" -gt 50 ] && [ "$(count "$1" 255,5,255 200 240 240 40 30)" -lt 10 ]; }
# Back on the list, with the picture no longer shown as chosen.
back_on_list() { shows_list "$1" && [ "$(pixel "$1" 132 82)" != "$("$TOOL" colour 0)" ]; }
# The result screen's three presses back to the list: the congratulation, the notice, then the list
# as the check $1 wants it; prints the list's shot.
result_to_list() {
  key z
  shot_when congratulation congratulated >/dev/null
  key z
  shot_when notice noticed >/dev/null
  key z
  shot_when back "$1"
}

# The strip over the foot of the screen (y 458 to 479): its dark band all along y 470, with light
# text on it.
band_dark() { dark "$1" 0 470 640 1; }
strip_shown() { [ "$(band_dark "$1")" -gt 450 ] && [ "$(count "$1" 255,255,255 0 458 640 22 80)" -gt 20 ]; }
strip_hidden() { [ "$(band_dark "$1")" -lt 5 ]; }
# At the first deal of a run, until the first move or the menu, a line on the same dark band tells
# where the menu is (with the strip off, at the strip's place).
hint_shown() { strip_shown "$1"; }

# The board a key or click leaves, worked out here: BOARD holds the tiles, GAP the gap's cell, SIDE
# N. A move's name is the way its tile travels into the gap (Up: the tile below the gap); source_of
# names the cell it comes from (the tile to click for it), -1 beyond the board's edge, and a move
# into the wall leaves the board as it was.
source_of() {
  case $1 in
    Up) echo $((GAP + SIDE < SIDE * SIDE ? GAP + SIDE : -1)) ;;
    Down) echo $((GAP - SIDE >= 0 ? GAP - SIDE : -1)) ;;
    Left) echo $((GAP % SIDE < SIDE - 1 ? GAP + 1 : -1)) ;;
    Right) echo $((GAP % SIDE > 0 ? GAP - 1 : -1)) ;;
  esac
}
move() {
  local from
  from=$(source_of "$1")
  [ "$from" -ge 0 ] || return 0
  BOARD[GAP]=${BOARD[from]}
  BOARD[from]=0
  GAP=$from
}
opposite() { case $1 in Up) echo Down ;; Down) echo Up ;; Left) echo Right ;; *) echo Left ;; esac; }

# Boards of any size N. The k-th of N even parts of a side of $1 pixels starts at $1 * k / N, as the
# game cuts it.
edge() { echo $(($1 * $2 / $3)); }
# The middle of part k of N of a side of $1 pixels starting at $4.
middle() { echo $(($4 + ($(edge "$1" "$2" "$3") + $(edge "$1" $(($2 + 1)) "$3")) / 2)); }
# The black grid of an N x N board: a line down the screen at each x = 640k / N, over its first $3
# rows (all 480 unless given: the menu's line at the first deal covers the foot), and across it at
# each y = 480k / N.
grid_of_size() {
  local shot=$1 n=$2 height=${3:-480} k
  for ((k = 1; k < n; ++k)); do
    [ "$(count "$shot" 0,0,0 "$(edge 640 $k "$n")" 0 1 "$height")" = "$height" ] || return 1
    [ "$(count "$shot" 0,0,0 0 "$(edge 480 $k "$n")" 640 1)" = 640 ] || return 1
  done
}
# The board's tiles, row by row, 0 for the gap, read from the middle of each cell.
read_board() { "$TOOL" read "$1" "$2" 2>/dev/null; }
# A board of N dealt and at rest: its grid (over $3 rows, as grid_of_size), every cell showing a
# different tile, the gap at home.
dealt_at_size() {
  local tiles
  grid_of_size "$1" "$2" "${3:-480}" && tiles=$(read_board "$1" "$2") && [ "${tiles%% *}" = 0 ]
}
# The first deal of a run: the line about the menu over the foot, and the board above it.
first_dealt_at_size() { hint_shown "$1" && dealt_at_size "$1" "$2" 458; }
# The board of play reads as $3 (with its grid, so it is no frame of the result screen).
board_reads() { grid_of_size "$1" "$2" && [ "$(read_board "$1" "$2")" = "$3" ]; }
# The result screen's finished picture: nothing black, and every tile home.
finished_at_size() {
  [ "$(count "$1" 0,0,0 0 0 640 480)" = 0 ] && [ "$(read_board "$1" "$2")" = "$(seq -s ' ' 0 $(($2 * $2 - 1)))" ]
}

# From the title to a game: the list, the first picture chosen, and the game started (a fresh
# deal, or the game left).
start_play() {
  start_game "$WORK/game"
  wait_for_title
  key z
  shot_when list shows_list >/dev/null
  key z
  shot_when chosen chosen_with_tiles >/dev/null
  key z
}

# A fresh 4 x 4 deal, at rest, read into BOARD (its gap home: GAP 0, SIDE 4); DEALT its screenshot.
start_fresh_deal() {
  start_play
  DEALT=$(shot_when dealt board_at_rest)
  SIDE=4
  read -ra BOARD <<<"$("$TOOL" read "$DEALT" 4)"
  GAP=0
  [ "${BOARD[0]}" = 0 ] || fail "the dealt board's gap is not home (${BOARD[*]})"
}


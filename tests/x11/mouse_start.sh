#!/usr/bin/env bash
# mouse_start.sh — a game on a shipped picture started with the mouse as a player would: the board stays drawn, and the still game idles.
#
# A click on a row chooses the picture, the pointer then passes over other rows on its way to OK,
# so the rows the list wants decoded soon are those under the pointer, not the one being played.
# The played picture must keep its place in the picture cache all the same: a board that loses its
# tiles every other pass flickers black and keeps the game decoding, which headless runs (no
# background decoding) cannot see.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"

CHOSEN=coral_reef
PASSED_OVER=night_city
SAMPLES=12            # screenshots of the board, a quarter of a second apart
CPU_SECONDS=3         # the span over which the still board's CPU use is measured
CPU_LIMIT_PERCENT=5   # of one core: a still board takes some 0.2 %, a decoding loop some 15 %

# The list's rows: the shipped names (none with digits, so natural order is plain order without
# case, extension aside), 18 to a page, the first on row 3; row r spans y 20r to 20r + 19.
mapfile -t NAMES < <(cd "$ROOT/dat/img" && for f in *; do echo "${f%.*}"; done | LC_ALL=C sort -f)
row_of() {
  local i
  for i in "${!NAMES[@]}"; do
    [ "${NAMES[i]}" = "$1" ] && [ "$i" -lt 18 ] && { echo $((i + 3)); return; }
  done
  fail "$1 is not on the first page of the shipped pictures (${NAMES[*]})"
}
chosen_row=$(row_of "$CHOSEN")
over_row=$(row_of "$PASSED_OVER")
[ "$over_row" -ge $((chosen_row + 2)) ] || fail "$PASSED_OVER is not two rows or more below $CHOSEN"

# The chosen picture in the preview (110 to 289 by 60 to 239): its tiles drawn over the panel, whose
# cream shows there only while the picture is being decoded.
preview_drawn() {
  not_black "$1" 110 60 180 180 && [ "$("$TOOL" count "$1" 252,250,236 110 60 180 180 4)" -lt 1000 ]
}
chosen_and_drawn() { shows_choice "$1" && cursor_on_row "$1" "$chosen_row" && preview_drawn "$1"; }
# Play: the gap in the top-left cell is black, the rest of the board shows the picture's tiles.
gap_black() { [ "$(count "$1" 0,0,0 0 0 160 120)" -ge 19000 ]; }
tiles_drawn() { not_black "$1" 160 0 480 120 && not_black "$1" 0 120 640 360; }
board_with_tiles() { gap_black "$1" && tiles_drawn "$1"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }

start_xvfb
start_game
wait_for_title
key z
shot_when list shows_list >/dev/null

# A click on the row; the picture decoded and shown before the pointer moves on, as a player sees it.
click_at 490 $((20 * chosen_row + 10))
shot_when chosen chosen_and_drawn >/dev/null

# Down the list, a row at a time, to rest on the other name's row (which the cursor then marks).
for ((row = chosen_row + 1; row <= over_row; ++row)); do
  xdotool mousemove --window "$WID" 490 $((20 * row + 10))
done
shot_when passed_over cursor_on_row "$over_row" >/dev/null

# Then along a diagonal to the middle of OK (111 to 289 by 311 to 389), at a hand's pace, and a click
# held until the board shows: a pass reads the button and the button's area from the pass before,
# so the press is read once the pointer has rested on OK, however long the passes take.
x0=490 y0=$((20 * over_row + 10)) x1=200 y1=350 steps=5
for ((i = 1; i <= steps; ++i)); do
  xdotool mousemove --window "$WID" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps)) sleep 0.05
done
xdotool mousedown 1
shot_when board board_with_tiles >/dev/null
xdotool mouseup 1

# The board as the player watches it: every shot must show its tiles.
black=0
for ((i = 1; i <= SAMPLES; ++i)); do
  board=$(shot "sample$i")
  gap_black "$board" || fail "sample $i is not the board of play ($board)"
  tiles_drawn "$board" || black=$((black + 1))
  sleep 0.25
done

# The CPU the game takes while nothing moves and nothing is pressed.
hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
start=$(date +%s%N)
sleep "$CPU_SECONDS"
after=$(cpu_ticks)
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
# Hundredths of a percent of one core.
cpu=$(((after - before) * 10000000 / (hz * elapsed_ms)))
cpu_text=$(printf '%d.%02d %% of a core over %d.%03d s' $((cpu / 100)) $((cpu % 100)) $((elapsed_ms / 1000)) $((elapsed_ms % 1000)))
echo "board black in $black of $SAMPLES shots; $cpu_text"

[ "$black" = 0 ] || fail "the board showed no tiles in $black of $SAMPLES shots after a mouse start ($cpu_text)"
[ "$cpu" -le $((CPU_LIMIT_PERCENT * 100)) ] || fail "the still board took $cpu_text after a mouse start, over $CPU_LIMIT_PERCENT %"

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

#!/usr/bin/env bash
# inactive.sh — the game's clock: it stands still while another window is the active one, and a game resumed early in a run goes on from the time it was left at.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game
source "$(dirname "$0")/board_checks.bash"
CHECK="$(dirname "$GAME")/tests/data_check"
DATA="$XDG_DATA_HOME/tilora"

AWAY_SECONDS=5      # how long the player is in the other window
LEFT_AT=40000       # the time, in ms, of the game resumed: far more than a run has had at its start

now_ms() { date +%s%3N; }
focused_on() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# The one game left in the data folder, as the game reads it: sets MOVES, TIME and TILES.
read_left_game() {
  local files out
  files=("$DATA"/game-*.json)
  [ ${#files[@]} = 1 ] && [ -e "${files[0]}" ] || fail "not one game left in the data folder: ${files[*]}"
  LEFT_FILE=${files[0]}
  out=$("$CHECK" "$LEFT_FILE") || fail "the game left is no file the game reads: $(cat "$LEFT_FILE")"
  read -r _ MOVES _ TIME _ TILES <<<"$out"
}

# A key's move, and the board showing it.
move_and_see() {
  key "$1"
  move "$1"
  shot_when "$1" board_is "${BOARD[*]}" >/dev/null
}

# Escape leaves the game, kept: left_at when it was pressed, and the game left read back.
leave_with_escape() {
  key Escape
  left_at=$(now_ms)
  wait_game
  [ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
  read_left_game
}

start_xvfb
# The other window: a message box the player turns to.
xmessage -name away -geometry 200x80+0+0 "away" 2>/dev/null &
until_true xdotool search --classname '^away$' >/dev/null || fail "the other window did not appear"
AWAY_WID=$(xdotool search --classname '^away$' | head -n1)

start_play
dealt=$(shot_when dealt board_at_rest)
SIDE=4
read -ra BOARD <<<"$("$TOOL" read "$dealt" 4)"
GAP=0
key i
shot_when strip strip_shown >/dev/null

# A move starts the clock; the player turns to the other window for a while, comes back, moves
# again and leaves. The time kept is the time the game was active, the span away left out: half of
# it is the margin for the window's news reaching the game.
first_move_at=$(now_ms)
move_and_see Left
xdotool windowfocus "$AWAY_WID"
until_true focused_on "$AWAY_WID" || fail "the other window did not become the active one"
away_from=$(now_ms)
sleep "$AWAY_SECONDS"  # the player away: the span the clock must leave out, not a wait for anything
away_to=$(now_ms)
xdotool windowfocus "$WID"
until_true focused_on "$WID" || fail "the game's window did not become the active one again"
move_and_see Up
leave_with_escape
span=$((left_at - first_move_at))
away=$((away_to - away_from))
echo "time kept ${TIME} ms of ${span} ms from the first move to Escape, ${away} ms of them away"
[ "$MOVES" = 2 ] || fail "the game left holds $MOVES moves, not 2"
[ "$TIME" -le $((span - away / 2)) ] || fail "the time kept (${TIME} ms) holds the ${away} ms away (${span} ms in all)"

# The game left at LEFT_AT ms, and chosen again at the start of the next run: its clock goes on
# from there through one more move.
sed -i -E "s/\"milliseconds\": *[0-9]+/\"milliseconds\": $LEFT_AT/" "$LEFT_FILE"
read_left_game
[ "$TIME" = "$LEFT_AT" ] || fail "the game left was not rewritten to $LEFT_AT ms: $(cat "$LEFT_FILE")"
read -ra BOARD <<<"$TILES"
for ((GAP = 0; BOARD[GAP] != 0; ++GAP)); do :; done
started_at=$(now_ms)
start_play
shot_when resumed board_is "${BOARD[*]}" >/dev/null
if [ $((GAP % SIDE)) -lt $((SIDE - 1)) ]; then move_and_see Left; else move_and_see Right; fi
leave_with_escape
run=$((left_at - started_at))
echo "time kept ${TIME} ms after a run of ${run} ms resumed the game at ${LEFT_AT} ms"
[ "$MOVES" = 3 ] || fail "the resumed game left holds $MOVES moves, not 3"
[ "$TIME" -ge "$LEFT_AT" ] && [ "$TIME" -le $((LEFT_AT + run)) ] ||
  fail "the resumed game's time is ${TIME} ms, not ${LEFT_AT} ms and at most the run's ${run} ms more"
echo "ok"

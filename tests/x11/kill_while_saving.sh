#!/usr/bin/env bash
# kill_while_saving.sh — the real game killed (SIGKILL) at random instants while S moves are saved, again and again: every data file is always one the game reads, games finished never go back, and each restart gives back the board last saved.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
CHECK="$(dirname "$GAME")/tests/data_check"
ROUNDS=${KILL_ROUNDS:-20}

make_plain_game 3
DATA="$XDG_DATA_HOME/tilora"

# The black grid of the 3 x 3 board: lines down and across the screen at its thirds. At the first
# deal of a run, until the first move, a line about the menu stands on a dark band over the foot
# (y 458 on): the lines down then end above it.
grid3() {
  local down=480
  [ "$(count "$1" 24,24,24 0 458 640 1)" = 640 ] && down=458
  [ "$(count "$1" 0,0,0 213 0 1 $down)" = $down ] && [ "$(count "$1" 0,0,0 426 0 1 $down)" = $down ] &&
    [ "$(count "$1" 0,0,0 0 160 640 1)" = 640 ] && [ "$(count "$1" 0,0,0 0 320 640 1)" = 640 ]
}
board_reads() { grid3 "$1" && [ "$("$TOOL" read "$1" 3 2>/dev/null)" = "$2" ]; }

# Every data file there is read as the game reads it; sets FINISHED (games finished) and MOVES and
# TILES of the unfinished game ("" when there is none).
FINISHED=0
MOVES=""
TILES=""
check_files() {
  local file out
  shopt -s nullglob
  local aside=("$DATA"/*.bad-*)
  shopt -u nullglob
  [ ${#aside[@]} -eq 0 ] || fail "a killed game left a file the next start set aside: ${aside[*]}"
  MOVES=""
  TILES=""
  for file in "$DATA"/settings.json "$DATA"/bests.json "$DATA"/game-*.json; do
    [ -e "$file" ] || continue
    out=$("$CHECK" "$file") || fail "$(basename "$file") is no file the game reads after a kill: $(head -c 300 "$file")"
    case $out in
      finished\ *)
        [ "${out#finished }" -ge "$FINISHED" ] || fail "games finished went back from $FINISHED to ${out#finished }"
        FINISHED=${out#finished }
        ;;
      moves\ *)
        out=${out#moves }
        MOVES=${out%% *}
        TILES=${out#* tiles }
        ;;
    esac
  done
}

resumed=0
start_xvfb
for ((round = 1; round <= ROUNDS; ++round)); do
  left_moves=$MOVES
  left_tiles=$TILES
  start_game "$WORK/game"
  wait_for_title
  key z
  shot_when list shows_list >/dev/null
  [ "$round" -gt 1 ] || key 3
  key z
  shot_when chosen shows_choice >/dev/null
  key z
  board=$(AWAIT_LIMIT=30 shot_when board grid3)
  if [ -n "$left_tiles" ]; then
    # The game left is back as it was saved: a board read at once may still be the first frame's.
    shot_when resumed board_reads "$left_tiles" >/dev/null
    resumed=$((resumed + 1))
  fi
  # A burst of S steps, each saved, and the game killed somewhere inside it: the instant is the
  # test's random choice, not a wait for anything.
  presses=$((1 + RANDOM % 12))
  xdotool key --window "$WID" --delay 25 $(printf 's %.0s' $(seq "$presses")) 2>/dev/null &
  keys_pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -9 "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  wait "$keys_pid" 2>/dev/null || true
  # xdotool presses through the server's test extension and ends at the first error its window's
  # end brings: S may be left down there, and the next game would start with S held.
  xdotool keyup s 2>/dev/null || true
  before=$FINISHED
  check_files
  # S only adds moves, so a game goes on from where the last start left it or further, unless it
  # was finished meanwhile and a new one dealt.
  if [ -n "$MOVES" ] && [ -n "$left_moves" ] && [ "$FINISHED" = "$before" ] && [ "$MOVES" -lt "$left_moves" ]; then
    fail "round $round: the game went back from $left_moves moves to $MOVES"
  fi
done

# A last start writes the settings (M twice: muted and back) and ends by Escape: the data folder then
# holds the game's files and nothing half written, as a run's first write sweeps away what a killed
# one left.
start_game "$WORK/game"
wait_for_title
key m
key m
key Escape
wait_game
check_files
for file in "$DATA"/*; do
  case $(basename "$file") in
    settings.json | bests.json | game-*.json | dat) ;;
    *) fail "left in the data folder: $(basename "$file")" ;;
  esac
done
[ "$resumed" -gt 0 ] || fail "no killed game was ever saved to come back"
echo "kill_while_saving: $ROUNDS kills, $resumed games resumed, $FINISHED finished, every file read back"

#!/usr/bin/env bash
# taps.sh — quick taps and ordinary clicks count once each: a tap on OK starts the game, a tap on a tile beside the gap slides it one cell, a click on the result screen steps one message.
#
# A phone's tap holds the button for no time at all, a quick hand's for some milliseconds; the pointer
# lands and presses at once, so the pass that sees the press may be the first to see it there.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game
source "$(dirname "$0")/board_checks.bash"

# Each round: how long a tap on OK and on the board's tiles is held, and how long each press on the
# result screen (0: a tap there too), in milliseconds.
ROUNDS=(
  "0 100"
  "10 250"
  "90 0"
)
# The taps on the board, as the moves they make: the gap (home in the top-left corner after a deal)
# goes round a square of four cells.
TILE_TAPS=(Up Left Down Right)
# On the list the OK button spans x 111 to 289; this point of it is over the dealt board's first
# column, the gap's own, so a tap carried into play would slide tiles there.
OK_X=130
OK_Y=350
# The pointer rests, and the result screen is pressed, where the list has nothing to press.
REST_X=330
REST_Y=440

# The pointer lands at x y and the button goes down at once, up again after $3 ms.
tap() {
  local hold=()
  [ "$3" = 0 ] || hold=(sleep "$(printf '0.%03d' "$3")")
  xdotool mousemove --window "$WID" "$1" "$2" mousedown 1 "${hold[@]}" mouseup 1
}
# A person's press: the pointer rests first, then the button is held $3 ms.
press() {
  xdotool mousemove --window "$WID" "$1" "$2"
  tap "$1" "$2" "$3"
}

# Whether a screenshot passes any of the checks named after it.
any_of() {
  local shot=$1 check
  shift
  for check in "$@"; do "$check" "$shot" && return 0; done
  return 1
}
# The result screen after a press: $1 the message it must show, $2 the strip's state an I then
# leaves, and after them the screens that follow the message. The message must still be there once
# the I has shown or hidden the strip: the I came after the press's release, so every pass that saw
# the button down is drawn by then.
one_step_to() {
  local message=$1 strip=$2 shot
  shift 2
  shot=$(shot_when "step_$message" any_of "$message" "$@")
  "$message" "$shot" || fail "one press of $result_held ms on the result screen went past the $message message ($shot)"
  key i
  shot=$(shot_when "step_${message}_$strip" "$strip")
  "$message" "$shot" || fail "one press of $result_held ms on the result screen went past the $message message ($shot)"
}

start_xvfb
start_game "$WORK/game"
wait_for_title
key z
shot_when list shows_list >/dev/null
# Each tap on OK comes from the pointer at rest elsewhere, as the result screen's presses leave it.
xdotool mousemove --window "$WID" "$REST_X" "$REST_Y"

SIDE=4
for round in "${ROUNDS[@]}"; do
  read -r held result_held <<<"$round"

  key z
  shot_when "chosen_$held" chosen_with_tiles >/dev/null
  # One tap on OK, and the board is dealt, the gap at home and no tile moved by the tap.
  tap "$OK_X" "$OK_Y" "$held"
  dealt=$(shot_when "dealt_$held" board_at_rest)
  read -ra BOARD <<<"$("$TOOL" read "$dealt" 4)"
  GAP=0
  [ "${BOARD[0]}" = 0 ] || fail "a tap of $held ms on OK: the board's gap is not home (${BOARD[*]})"

  # Each tap on the tile beside the gap slides that tile one cell, into the gap.
  for step in "${TILE_TAPS[@]}"; do
    cell=$(source_of "$step")
    tap $((160 * (cell % 4) + 80)) $((120 * (cell / 4) + 60)) "$held"
    move "$step"
    shot_when "tapped_${held}_$step" board_is "${BOARD[*]}" >/dev/null
  done

  # Home by the solver's keys, at a quick player's pace.
  rest=$(shot_when "rest_$held" settled)
  keys=$("$TOOL" solve "$rest") || fail "could not read the board after the taps ($rest)"
  # shellcheck disable=SC2086  # the keys are words by design
  xdotool key --window "$WID" --delay 40 $keys
  shot_when "solved_$held" solved_board >/dev/null

  # Three presses of $result_held ms: the congratulation, the notice, the list.
  press "$REST_X" "$REST_Y" "$result_held"
  one_step_to congratulated strip_shown noticed shows_list
  press "$REST_X" "$REST_Y" "$result_held"
  one_step_to noticed strip_hidden shows_list
  press "$REST_X" "$REST_Y" "$result_held"
  shot_when "list_$held" back_on_list >/dev/null
done

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

#!/usr/bin/env bash
# burst.sh — arrows of different keys pressed in a quick burst, thirty a second and faster, move the board in the order pressed, those into the wall doing nothing.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
make_plain_game
source "$(dirname "$0")/board_checks.bash"

# Bursts one after another, from the deal (the gap home in the top-left corner), each the ms from
# one press to the next, then its arrows: any two different presses of a burst swapped leave
# another board, and two of each meet the wall. At 10 ms two presses often come between two passes.
BURSTS=(
  "33 Left Up Up Right Right Left Left Down Right Down Down Up"
  "10 Down Down Up Right Right Left Up Up Left Down Left Down"
)

start_xvfb
start_fresh_deal

n=0
for line in "${BURSTS[@]}"; do
  n=$((n + 1))
  read -r pace burst <<<"$line"
  for arrow in $burst; do move "$arrow"; done
  # An I closes the burst at its pace: once its strip shows, every arrow before it has been taken;
  # a second I hides the strip again, and the last glide ends.
  # shellcheck disable=SC2086  # the arrows are words by design
  xdotool key --window "$WID" --delay "$pace" $burst i
  shot_when "burst${n}_read" strip_shown >/dev/null
  key i
  board=$(shot_when "burst$n" settled)
  got=$("$TOOL" read "$board" 4)
  [ "$got" = "${BOARD[*]}" ] || fail "burst $n ($burst, ${pace} ms apart) left the board $got, not ${BOARD[*]} ($board)"
done

key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"

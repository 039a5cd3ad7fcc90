#!/usr/bin/env bash
# deal_clipboard.sh — deal codes through the desktop's clipboard in a real window: a code copied by another program and pasted with Ctrl+V deals the table's board, and Ctrl+C in play puts the board's code back on the clipboard.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/board_checks.bash"
make_plain_game
command -v xclip >/dev/null || fail "xclip is needed (apt-get install xclip)"

# The first 4 x 4 code of the table the desktop's tests, the Windows game and the page check too.
read -r CODE BOARD <<<"$(grep '^4-' "$ROOT/tests/board/deal_codes.txt" | head -n1)"
clipboard() { xclip -selection clipboard -o 2>/dev/null; }

start_xvfb
start_game "$WORK/game"
wait_for_title
key z
shot_when list shows_list >/dev/null

# Another program holds the code, as a chat window would; xclip serves it until the game reads it.
printf '  %s\n' "$CODE" | xclip -selection clipboard -i
key ctrl+v
key z
shot_when chosen chosen_with_tiles >/dev/null
key z
DEALT=$(shot_when dealt board_at_rest)
[ "$(read_board "$DEALT" 4)" = "$BOARD" ] || fail "Ctrl+V of $CODE dealt $(read_board "$DEALT" 4), the table says $BOARD"

# Ctrl+C in play: the board's code, for another player.
printf 'something else' | xclip -selection clipboard -i
key ctrl+c
code_copied() { [ "$(clipboard)" = "$CODE" ]; }
until_true code_copied || fail "the clipboard held \"$(clipboard)\" after Ctrl+C, not $CODE"
key Escape
key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
echo "ok"

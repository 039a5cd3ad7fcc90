#!/usr/bin/env bash
# language.sh — the real game in a C, a Japanese and an English locale: the OK button's text as written in the first two, in English in the third.
#
# None of these locales need be installed (this machine has only C, C.UTF-8 and POSIX): the game
# reads the locale's name itself and translates all the same.
GAME=$1
ROOT=$2
source "$(dirname "$0")/lib.bash"

# The OK button's panel right of its image, where the button's text is drawn.
BUTTON=(152 330 150 40)

# Starts the game in locale $1, chooses the picture and keeps that screen as $WORK/chosen-$1.png,
# with the button's text cut out of it into $WORK/button-$1.png; then ends the game with Escape.
button_in() {
  local locale=$1 chosen
  LANG=$locale start_game "$WORK/game"
  wait_for_title
  key z
  shot_when "list-$locale" shows_list >/dev/null
  key z
  chosen=$(shot_when "chosen-$locale" shows_choice)
  convert "$chosen" -crop "${BUTTON[2]}x${BUTTON[3]}+${BUTTON[0]}+${BUTTON[1]}" +repage "$WORK/button-$locale.png"
  key Escape
  wait_game
  [ "$GAME_STATUS" = 0 ] || fail "the game in $locale ended with status $GAME_STATUS"
  ! grep -q 'texts stay as written' "$WORK/game.err" || fail "the game in $locale found no translations"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

start_xvfb
make_plain_game
button_in C.UTF-8
button_in ja_JP.UTF-8
button_in en_US.UTF-8

[ "$(differing "$WORK/button-C.UTF-8.png" "$WORK/button-ja_JP.UTF-8.png")" = 0 ] ||
  fail "the Japanese button is not the button as written"
[ "$(differing "$WORK/button-C.UTF-8.png" "$WORK/button-en_US.UTF-8.png")" -gt 100 ] ||
  fail "the English button is the button as written"
# Text, not a black window: dark strokes on the panel, and the panel itself.
not_black "$WORK/chosen-en_US.UTF-8.png" "${BUTTON[@]}" || fail "the English button is black"
[ "$(dark "$WORK/chosen-en_US.UTF-8.png" "${BUTTON[@]}")" -gt 50 ] || fail "the English button has no text"
echo "ok"

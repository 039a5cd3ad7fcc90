# menu_checks.bash — the game's menu in the real-window tests: its items on each screen, where game_menu_layout.h puts its box and rows, the box on a screenshot, and a person's clicks.
# Sourced after lib.bash (which gives count, dark, fail and WID), with ROOT set.

# Each screen's items, top to bottom.
MENU_LIST=(size strip folder today play_code numbers motion arrows sound full_screen keys quit)
MENU_PLAY=(undo step new_deal strip to_list copy_code numbers motion arrows sound full_screen keys quit)
MENU_RESULT=(to_list copy_code numbers motion arrows sound full_screen keys quit)

# Where the box stands, as the game's own layout header says: as tall as its rows need, centred on
# the 480 rows of the frame.
menu_layout() {
  sed -n "s/^constexpr int $1 = \([0-9]*\);.*/\1/p" "$ROOT/src/menus/game_menu_layout.h"
}
for name in MENU_LEFT MENU_RIGHT MENU_ROW_HEIGHT MENU_HEADING_ROOM MENU_FOOT_ROOM; do
  printf -v "$name" '%s' "$(menu_layout "$name")"
  [ -n "${!name}" ] || fail "no $name in game_menu_layout.h"
done
menu_height() { echo $((MENU_HEADING_ROOM + $1 * MENU_ROW_HEIGHT + MENU_FOOT_ROOM)); }
menu_top() { echo $((240 - $(menu_height "$1") / 2)); }
menu_row_top() { echo $(($(menu_top "$1") + MENU_HEADING_ROOM + $2 * MENU_ROW_HEIGHT)); }
menu_rows() {
  local -n items=MENU_$1
  echo ${#items[@]}
}

# The box of the menu of screen $2 (TITLE, LIST, PLAY or RESULT) in a screenshot: the panel's cream
# down its margin left of the items, along every row, and the heading's dark text above them.
MENU_CREAM=252,250,236
menu_shown() {
  local rows top
  rows=$(menu_rows "$2")
  top=$(menu_top "$rows")
  [ "$("$TOOL" count "$1" "$MENU_CREAM" $((MENU_LEFT + 12)) $((top + MENU_HEADING_ROOM)) 1 $((rows * MENU_ROW_HEIGHT)))" = $((rows * MENU_ROW_HEIGHT)) ] &&
    [ "$(dark "$1" $((MENU_LEFT + 140)) $((top + 28)) 80 20)" -gt 20 ]
}
# The box's place in screenshot $2 is pixel for pixel as in screenshot $1, taken before the menu of
# screen $3 opened over it.
menu_gone() {
  local rows
  rows=$(menu_rows "$3")
  [ "$(compare -metric AE -extract "$((MENU_RIGHT - MENU_LEFT))x$(menu_height "$rows")+$MENU_LEFT+$(menu_top "$rows")" "$1" "$2" null: 2>&1)" = 0 ]
}

# A person's click at x y with button $3 (1 unless given): the pointer comes to rest, and the
# button is held for 150 ms.
press() {
  xdotool mousemove --window "$WID" "$1" "$2" sleep 0.05 mousedown "${3:-1}" sleep 0.15 mouseup "${3:-1}"
}
# A click on item $2 of the menu of screen $1.
choose_item() {
  local -n items=MENU_$1
  local row
  for row in "${!items[@]}"; do
    if [ "${items[row]}" = "$2" ]; then
      press 320 $(($(menu_row_top ${#items[@]} "$row") + 12))
      return
    fi
  done
  fail "the $1 menu has no item $2"
}

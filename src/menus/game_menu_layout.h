// game_menu_layout.h — where the game's menu stands on the 640 x 480 frame, for its drawing and its pointer alike.
#pragma once

#include "menus/game_menu.h"

constexpr int MENU_LEFT = 140;
constexpr int MENU_RIGHT = 500;
constexpr int MENU_ROW_HEIGHT = 24;
constexpr int MENU_HEADING_ROOM = 60;  // the box's top edge and heading, above the first item
constexpr int MENU_FOOT_ROOM = 44;     // below the last item, the box's bottom edge
constexpr int MENU_ITEM_LEFT = 176;    // an item's text; the cursor's mark stands before it
constexpr int MENU_KEY_RIGHT = 470;    // an item's key ends here

// The box is as tall as its items need, centred on the frame. The clover panel fills its middle in
// strips of 4 pixels: heading and foot keep the middle a whole number of strips.
inline int menu_top(int rows) { return 240 - (MENU_HEADING_ROOM + rows * MENU_ROW_HEIGHT + MENU_FOOT_ROOM) / 2; }
inline int menu_bottom(int rows) { return menu_top(rows) + MENU_HEADING_ROOM + rows * MENU_ROW_HEIGHT + MENU_FOOT_ROOM; }
inline int menu_row_top(int rows, int row) { return menu_top(rows) + MENU_HEADING_ROOM + row * MENU_ROW_HEIGHT; }

inline bool within_menu_box(const menu_place &place, int x, int y) {
  return x >= place.left && x < place.right && y >= place.top && y < place.bottom;
}

// The item a point is on, -1 for none: a row's whole width inside the box.
inline int menu_item_at(const menu_place &place, int rows, int x, int y) {
  if (x < place.items_left || x >= place.items_right || y < place.rows_top || place.row_height <= 0) return -1;
  const int row = (y - place.rows_top) / place.row_height;
  return row < rows ? row : -1;
}

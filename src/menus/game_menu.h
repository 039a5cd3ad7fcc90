// game_menu.h — the game's own menu over any screen: every action of that screen within reach of a mouse, a finger, a pad and the keys.
#pragma once

#include <string>
#include <vector>

// What the menu can do; which of them a screen offers is the menu's own list for that screen.
enum menu_action {
  ACTION_NONE = 0,
  ACTION_SOUND,
  ACTION_FULL_SCREEN,
  ACTION_KEYS,
  ACTION_QUIT,
  ACTION_BOARD_SIZE,
  ACTION_STRIP,
  ACTION_PICTURE_FOLDER,
  ACTION_UNDO,
  ACTION_STEP,
  ACTION_NEW_DEAL,
  ACTION_NUMBERS,
  ACTION_BACK_TO_LIST,
  ACTION_TODAYS_PUZZLE,
  ACTION_PLAY_CODE,
  ACTION_COPY_CODE,
  ACTION_SHARE_RESULT,
  ACTION_REDUCE_MOTION,
  ACTION_ARROWS,
};

constexpr int MAX_MENU_ITEMS = 14;

// Where a layout stands the menu's box and its rows in the frame, for the pointer to find them:
// the classic screens' box (game_menu_layout.h), or a larger one of a layout of its own.
struct menu_place {
  int left, top, right, bottom;  // the box
  int rows_top, row_height;      // the first item's top, and each item's height
  int items_left, items_right;   // where a row can be pressed
};
menu_place classic_menu_place(int rows);

struct game_menu_record {
  int open;
  int showing_keys;                 // the screen's keys shown in place of the actions
  int entering_code;                // a deal's code being typed on the "Play a code" row
  std::string code_typed;
  int items[MAX_MENU_ITEMS];        // menu_action values, for the screen under the menu
  int item_count;
  int cursor;                       // the item the cursor is on
  long long opened_at;              // the active clock when it opened: the game's clock stands still meanwhile
  // A press of the left button (or a finger) held still opens the menu too.
  int press_down;
  long long press_started_at;
  int press_x, press_y;
  int press_used;                   // this press opened the menu, or cannot: it does nothing more until let go
  int press_state;                  // the screen the press began on
  long long press_moves;            // the board's moves when it began
  // Where the layout on screen stands the box for a number of rows: classic_menu_place unless
  // another layout says otherwise.
  menu_place (*place_of)(int rows);
};

extern game_menu_record game_menu;

// Each pass, before the screen's own handlers: opens the menu (right-click, a long press, Tab, F1,
// the pad's Start) or, while it is open, reads its input and carries out what was chosen. True
// when the menu has this pass: the screen under it is then only drawn, and Escape closed the menu
// rather than ending the game.
bool update_game_menu();
void draw_game_menu();
// Drops the menu without acting (a new run, a screen left by other means).
void close_game_menu();
// The text of an item as the menu shows it, and the key that does the same ("" for none).
struct menu_item_text {
  std::string label;
  const char *key;
};
menu_item_text game_menu_item_text(int action);
// The keys of the screen under the menu, a line each (untranslated texts).
std::vector<const char *> game_menu_keys_of_screen();

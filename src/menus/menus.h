// menus.h — the menu record shared by the screens, and the title, selection and result screens.
#pragma once

struct menu_record {
  int music_started;
  int cursor_row;        // list row under the cursor, 3 to 20
  int chosen_row;        // cursor row at the last confirmation
  int mouse_x;
  int mouse_y;
  int first_index;       // catalogue index shown on list row 3
  int last_index;        // highest catalogue index the page may show
  int page;              // counted from 1
  int page_count;
  int phase;             // selection: 0 browsing, 1 chosen; result: 3 congratulation, 4 notice
  int selected_picture;  // picture number of the chosen picture
  int pointer_target;    // 0 nothing, 1 list row, 2 OK button, 3 previous page, 4 next page
};

extern menu_record menu;

void update_title();
void draw_title();

void reset_menu();
void update_selection();
void draw_selection();
void draw_clover_panel(int left, int top, int right, int bottom);

void draw_result();

// menus.h — the menu record shared by the screens, and the title, selection and result screens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the pointer is on in the selection screen.
enum pointer_target_kind {
  TARGET_NONE = 0,
  TARGET_LIST_ROW = 1,
  TARGET_OK_BUTTON = 2,
  TARGET_PREVIOUS_PAGE = 3,
  TARGET_NEXT_PAGE = 4,
};

// Where the list and the result screen stand (the values are the game's first ones).
constexpr int PHASE_BROWSING = 0;       // the list: no picture chosen
constexpr int PHASE_CHOSEN = 1;         // the list: a picture chosen, its preview and OK shown
constexpr int PHASE_CONGRATULATION = 3; // the result: the first message
constexpr int PHASE_NOTICE = 4;         // the result: the message that the list comes next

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
  int phase;             // a PHASE_ value
  int selected_picture;  // picture number of the chosen picture
  pointer_target_kind pointer_target;
  int start_waiting;     // the start was asked for while the chosen picture was still being decoded
  int passes;            // selection passes so far: the work sign turns with them
};

extern menu_record menu;

// The list's rows; row r covers screen y 20r to 20r + 19.
constexpr int LIST_FIRST_ROW = 3;
constexpr int LIST_LAST_ROW = 20;
constexpr int LIST_ROWS = LIST_LAST_ROW - LIST_FIRST_ROW + 1;

void update_title();
void draw_title();

void reset_menu();
// After the picture list was made again (refresh_pictures), with the new index of each old entry.
void follow_refreshed_list(const std::vector<int> &new_index_of);
// The cursor on the list's entry `index` (a picture just dropped), the page following it; a chosen
// picture is chosen no more.
void point_at_entry(int index);
// The list's entry `index` chosen, as a confirmation leaves the list: its page, the cursor on it.
void choose_entry(int index);
void update_selection();
// A swipe across the list: the next page (1) or the one before (-1), as the page buttons turn it.
void turn_list_page(int direction);
void draw_selection();
void draw_clover_panel(int left, int top, int right, int bottom);
// In the preview's place: the chosen picture cannot be read; the list has no pictures, and where
// the player puts them.
void draw_unreadable_notice(int font, int ink);
void draw_no_pictures_notice(int font, int ink);

// Whether list row `row` of the current page shows a catalogue entry (the entry first_index + row - 3).
bool row_shows_entry(int row);
// A picture counts as chosen (marker, preview, OK button) only in phase 1 and when it exists.
bool picture_shown_as_chosen();
// The chosen picture, or the one a game is starting on.
bool picture_confirmed();
// The chosen picture is still being decoded: the preview shows the work sign and a start waits.
bool chosen_picture_pending();
// The chosen picture's file could not be read as a picture: the preview says so and no game starts.
bool chosen_picture_unreadable();
// The pointer, where it is now, is on the OK button.
bool pointer_on_ok_button();
// A press at (x, y) on the list acts by itself: a page button, or the OK button of a chosen picture.
bool pointer_acts_on_list(int x, int y);
// A file name as the list shows it: a picture extension the game reads dropped (".jpeg", ".webp",
// any case), else its last four characters, then cut to 18 half-width cells (a full-width character
// takes two, as in the Shift-JIS the names were first cut in), always between characters;
// bytes that are not UTF-8 become U+FFFD.
std::string list_label(std::string_view file_name);

void draw_result();

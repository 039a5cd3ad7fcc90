// selection.cpp — the picture list: cursor, paging, mouse areas, confirming and cancelling.
#include <algorithm>
#include <vector>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/input.h"
#include "app/states.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

namespace {

constexpr int PAGE_TURN_WAIT_MS = 150;
constexpr int CONFIRM_WAIT_MS = 100;

bool within(int value, int low, int high) { return value >= low && value <= high; }

bool on_ok_button(int x, int y) { return within(x, 111, 289) && within(y, 311, 389); }
bool on_previous_page_button(int x, int y) { return within(x, 381, 398) && within(y, 61, 358); }
bool on_next_page_button(int x, int y) { return within(x, 582, 619) && within(y, 61, 358); }

void click() { PlaySound(snd_pi01, PLAY_ONCE, 1); }

int count_pages() {
  const int pictures = picture_count - 1;
  // Up to 36 pictures the old count (which also gives one page to an empty folder and none when the
  // folder could not be listed) agrees with pages of 18 rows. Beyond that it falls short: it gives two
  // pages to 37 pictures, which two pages of 18 rows cannot hold. So from 37 on every page holds 18
  // pictures and the count is what they need; no picture is left without a page.
  if (pictures >= 2 * LIST_ROWS + 1) return (pictures + LIST_ROWS - 1) / LIST_ROWS;
  return static_cast<int>(picture_count / 19.0 + 0.99);
}

// Page p lists the 18 catalogue entries from 2 + 18 (p - 1): each picture is on exactly one page,
// and a row's picture number (index - 1) is what a confirmation stores.
void show_page(int page) {
  menu.page = page;
  menu.first_index = FIRST_CATALOGUE_INDEX + LIST_ROWS * (page - 1);
  // Later pages have always allowed 20 indices; the rows end at 20, so no page shows more than 18.
  menu.last_index = page == 1 ? menu.first_index + LIST_ROWS - 1 : menu.first_index + 19;
}

// With one page (or none, when the folder could not be listed) turning stays on page 1.
int next_page() {
  if (menu.page_count <= 1 || menu.page >= menu.page_count) return 1;
  return menu.page + 1;
}

int previous_page() {
  if (menu.page_count <= 1) return 1;
  if (menu.page <= 1) return menu.page_count;
  return menu.page - 1;
}

void turn_to(int page) {
  click();
  menu.cursor_row = LIST_FIRST_ROW;
  menu.phase = PHASE_BROWSING;
  show_page(page);
  WaitMilliseconds(PAGE_TURN_WAIT_MS);
}

// Arrows act only while browsing; a page button pressed in the previous pass acts in any phase.
void keys_and_page_buttons() {
  const bool browsing = menu.phase == PHASE_BROWSING;
  if (browsing && key_repeat_pulse(KEY_DOWN)) {
    click();
    const int row = menu.cursor_row + 1;
    // An empty list never matches the entry after the last one, so there the cursor may go to row 20.
    const bool past_last_entry = menu.first_index + row - LIST_FIRST_ROW == picture_count + 1;
    if (menu.cursor_row != LIST_LAST_ROW && !past_last_entry) menu.cursor_row = row;
    return;
  }
  if (browsing && key_repeat_pulse(KEY_UP)) {
    click();
    if (menu.cursor_row > LIST_FIRST_ROW) --menu.cursor_row;
    return;
  }
  if (menu.pointer_target == TARGET_NEXT_PAGE || (browsing && key_repeat_pulse(KEY_RIGHT))) {
    turn_to(next_page());
    return;
  }
  if (menu.pointer_target == TARGET_PREVIOUS_PAGE || (browsing && key_repeat_pulse(KEY_LEFT))) {
    turn_to(previous_page());
  }
}

// The button is read as a level, so a page button held down keeps recording its page turn.
void pointer() {
  const int x = menu.mouse_x, y = menu.mouse_y;
  menu.pointer_target = TARGET_NONE;
  for (int row = LIST_FIRST_ROW; row <= LIST_LAST_ROW; ++row) {
    if (within(x, 401, 579) && within(y, 20 * row, 20 * row + 19) && row_shows_entry(row)) {
      menu.cursor_row = row;
      menu.pointer_target = TARGET_LIST_ROW;
    }
  }
  if (on_previous_page_button(x, y) && mouse_left_down()) {
    click();
    menu.pointer_target = TARGET_PREVIOUS_PAGE;
  } else if (on_next_page_button(x, y) && mouse_left_down()) {
    click();
    menu.pointer_target = TARGET_NEXT_PAGE;
  }
  if (on_ok_button(x, y)) menu.pointer_target = TARGET_OK_BUTTON;
}

// The keys 3 to 8 choose the size of the boards dealt from now on, in either phase.
void choose_board_size() {
  for (int side = MIN_SIDE; side <= MAX_SIDE; ++side) {
    if (!key_just_pressed(KEY_3 + side - 3)) continue;
    choices.size_chosen = 1;
    if (side == choices.board_side) return;
    click();
    choices.board_side = side;
    return;
  }
}

// Only a row that shows an entry can be confirmed: Z on an empty list would otherwise start a game
// on a picture that does not exist.
void confirm_or_cancel() {
  const bool confirm = key_just_pressed(KEY_Z) || (mouse_left_down() && menu.pointer_target == TARGET_LIST_ROW);
  if (confirm && row_shows_entry(menu.cursor_row)) {
    click();
    WaitMilliseconds(CONFIRM_WAIT_MS);
    menu.selected_picture = menu.first_index + menu.cursor_row - 4;
    menu.chosen_row = menu.cursor_row;
    menu.phase = PHASE_CHOSEN;
  } else if (key_just_pressed(KEY_X)) {
    click();
    menu.phase = PHASE_BROWSING;
  }
}

// The pictures needed soon, nearest first: the confirmed one, the one under the cursor, then the
// rows around the cursor, alternately below and above it. The list stands until the next pass of
// the list, so the picture a game starts on stays wanted first all through the game.
void want_nearest_pictures() {
  std::vector<int> wanted;
  const auto add = [&](int picture) {
    if (picture_group_exists(picture)) wanted.push_back(picture_tiles[static_cast<std::size_t>(picture)][0]);
  };
  const auto add_row = [&](int row) {
    if (row_shows_entry(row)) add(menu.first_index + row - LIST_FIRST_ROW - 1);
  };
  if (picture_confirmed()) add(menu.selected_picture);
  add_row(menu.cursor_row);
  for (int distance = 1; distance < LIST_ROWS; ++distance) {
    add_row(menu.cursor_row + distance);
    add_row(menu.cursor_row - distance);
  }
  SetPicturesWanted(wanted.data(), static_cast<int>(wanted.size()));
}

// The page that holds the entry, with the cursor on it; a chosen picture stays chosen there.
void show_entry(int index) {
  index = std::max(index, FIRST_CATALOGUE_INDEX);
  menu.page_count = count_pages();
  show_page((index - FIRST_CATALOGUE_INDEX) / LIST_ROWS + 1);
  menu.cursor_row = LIST_FIRST_ROW + index - menu.first_index;
  if (menu.phase == PHASE_CHOSEN) {
    menu.selected_picture = index - 1;
    menu.chosen_row = menu.cursor_row;
  }
}

}  // namespace

void turn_list_page(int direction) { turn_to(direction > 0 ? next_page() : previous_page()); }

bool row_shows_entry(int row) {
  if (row < LIST_FIRST_ROW || row > LIST_LAST_ROW) return false;
  const int index = menu.first_index + row - LIST_FIRST_ROW;
  return index >= FIRST_CATALOGUE_INDEX && index <= menu.last_index && index <= picture_count;
}

bool picture_shown_as_chosen() { return menu.phase == PHASE_CHOSEN && menu.selected_picture < picture_count; }

// A start leaves the list's phase at 0 (unless Z chose the cursor's row again in the same pass),
// but the picture it starts on is as confirmed as one shown as chosen.
bool picture_confirmed() {
  return picture_shown_as_chosen() || (func_state == STATE_SHUFFLE && menu.selected_picture < picture_count);
}

bool chosen_picture_pending() {
  return picture_shown_as_chosen() && picture_group_exists(menu.selected_picture) &&
         GetImageState(picture_tiles[static_cast<std::size_t>(menu.selected_picture)][0]) == IMAGE_PENDING;
}

bool chosen_picture_unreadable() {
  return picture_shown_as_chosen() && picture_group_exists(menu.selected_picture) &&
         GetImageState(picture_tiles[static_cast<std::size_t>(menu.selected_picture)][0]) == IMAGE_FAILED;
}

bool pointer_acts_on_list(int x, int y) {
  return on_previous_page_button(x, y) || on_next_page_button(x, y) || (menu.phase == PHASE_CHOSEN && on_ok_button(x, y));
}

bool pointer_on_ok_button() {
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  return on_ok_button(x, y);
}

// The cursor stays on its picture, or on the row that picture left, and the page follows it. A
// chosen picture keeps the cursor on it, so that its marker stays on the page shown; one that left
// is chosen no more.
void follow_refreshed_list(const std::vector<int> &new_index_of) {
  const auto moved = [&](int index) {
    return index >= 0 && index < static_cast<int>(new_index_of.size()) ? new_index_of[static_cast<std::size_t>(index)] : -1;
  };
  const int under_cursor = menu.first_index + menu.cursor_row - LIST_FIRST_ROW;
  int index = moved(under_cursor);
  if (menu.phase == PHASE_CHOSEN) {
    index = moved(menu.selected_picture + 1);
    if (index < 0) menu.phase = PHASE_BROWSING;
  }
  if (index < 0) index = std::min(under_cursor, picture_count);
  show_entry(index);
}

void point_at_entry(int index) {
  menu.phase = PHASE_BROWSING;
  show_entry(index);
}

void choose_entry(int index) {
  point_at_entry(index);
  menu.selected_picture = index - 1;
  menu.chosen_row = menu.cursor_row;
  menu.phase = PHASE_CHOSEN;
}

void reset_menu() {
  menu.music_started = 0;
  choices.board_side = DEFAULT_SIDE;
  SetMouseVisible(1);
  menu.cursor_row = LIST_FIRST_ROW;
  show_page(1);
  menu.page_count = count_pages();
}

void update_selection() {
  GetMousePosition(&menu.mouse_x, &menu.mouse_y);
  choose_board_size();
  keys_and_page_buttons();
  pointer();
  confirm_or_cancel();
  want_nearest_pictures();
  ++menu.passes;
}

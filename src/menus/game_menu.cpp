// game_menu.cpp — the game's menu: opened by every input, its actions for the screen under it, the game paused meanwhile.
#include <cctype>
#include <cstdlib>
#include <string>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/deal_codes.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/screen_flow.h"
#include "app/states.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "board/deal.h"
#include "menus/game_menu.h"
#include "menus/game_menu_layout.h"
#include "menus/menus.h"
#include "platform/platform.h"

game_menu_record game_menu;
choices_record choices;

namespace {

constexpr long long LONG_PRESS_MILLISECONDS = 500;
constexpr int LONG_PRESS_SLACK = 8;  // frame pixels a finger may wander and still hold still

void click() { PlaySound(snd_pi01, PLAY_ONCE, 1); }

bool menu_serves(int state) {
  return state == STATE_TITLE || state == STATE_SELECTION || state == STATE_PLAY || state == STATE_RESULT;
}

// The actions of each screen, its own first, then those of every screen.
void list_items(int state) {
  int count = 0;
  const auto add = [&count](int action) { game_menu.items[count++] = action; };
  if (state == STATE_SELECTION) {
    add(ACTION_BOARD_SIZE);
    add(ACTION_STRIP);
    add(ACTION_PICTURE_FOLDER);
    add(ACTION_TODAYS_PUZZLE);
    add(ACTION_PLAY_CODE);
  } else if (state == STATE_PLAY) {
    add(ACTION_UNDO);
    add(ACTION_STEP);
    add(ACTION_NEW_DEAL);
    add(ACTION_STRIP);
    add(ACTION_BACK_TO_LIST);
    add(ACTION_COPY_CODE);
  } else if (state == STATE_RESULT) {
    add(ACTION_BACK_TO_LIST);
    if (board.deal_source == DEAL_OF_THE_DAY) add(ACTION_SHARE_RESULT);
    add(ACTION_COPY_CODE);
  }
  // The settings for players who need them, on every screen, so that none has to be reached first.
  add(ACTION_NUMBERS);
  add(ACTION_REDUCE_MOTION);
  add(ACTION_ARROWS);
  add(ACTION_SOUND);
  add(ACTION_FULL_SCREEN);
  add(ACTION_KEYS);
  // In a page the game cannot end: leaving shows the title, which the title itself needs not offer.
  if (CanEndProgram() || state != STATE_TITLE) add(ACTION_QUIT);
  game_menu.item_count = count;
}

// Whether a press held still may open the menu: only where holding it does nothing else. The
// title and the result screen act on the press itself, the list's page buttons repeat while held
// and its OK button starts a game; on the board a press that slid tiles has acted.
bool press_may_open(int state, int x, int y) {
  if (state == STATE_PLAY) return true;
  return state == STATE_SELECTION && !pointer_acts_on_list(x, y);
}

// A press of the left button held still for half a second; it opens the menu once, however long
// it is held after.
bool long_press() {
  const bool down = (GetMouseButtons() & MOUSE_BUTTON_LEFT) != 0;
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  const long long now = GetActiveMilliseconds();
  if (!down) {
    game_menu.press_down = 0;
    game_menu.press_used = 0;
    return false;
  }
  if (!game_menu.press_down) {
    game_menu.press_down = 1;
    game_menu.press_started_at = now;
    game_menu.press_x = x;
    game_menu.press_y = y;
    game_menu.press_state = func_state;
    game_menu.press_moves = static_cast<long long>(board.history.size());
    game_menu.press_used = !press_may_open(func_state, x, y);
    return false;
  }
  if (game_menu.press_used) return false;
  if (func_state != game_menu.press_state ||
      (func_state == STATE_PLAY && static_cast<long long>(board.history.size()) != game_menu.press_moves)) {
    game_menu.press_used = 1;
    return false;
  }
  // A press that moves is a drag or a swipe, never a long press.
  if (std::abs(x - game_menu.press_x) > LONG_PRESS_SLACK || std::abs(y - game_menu.press_y) > LONG_PRESS_SLACK) {
    game_menu.press_used = 1;
    return false;
  }
  if (now - game_menu.press_started_at < LONG_PRESS_MILLISECONDS) return false;
  game_menu.press_used = 1;
  return true;
}

void open_menu(int state) {
  list_items(state);
  game_menu.open = 1;
  game_menu.showing_keys = 0;
  game_menu.cursor = 0;
  game_menu.opened_at = GetActiveMilliseconds();
  choices.menu_opened = 1;
  // The press that opened the menu is spent: the screen under it must not take it when it closes.
  ignore_left_button_until_released();
  click();
}

// A game's clock did not run while the menu was open.
void resume_clock() {
  if (func_state == STATE_PLAY && board.clock_running && board.finished_in < 0) {
    board.started_at += GetActiveMilliseconds() - game_menu.opened_at;
  }
}

// The board is left laid out solved at its size, as a finished game leaves it: the next deal
// expects that, and the list never shows a glide half done. The game left is kept first.
void back_to_list() {
  if (func_state == STATE_PLAY) keep_game_at_exit();
  lay_out_board(board_side());
  func_state = STATE_SELECTION;
  menu.phase = PHASE_BROWSING;
  menu.pointer_target = TARGET_NONE;
  menu.start_waiting = 0;
}

void change_board_size(int step) {
  const int side = choices.board_side >= MIN_SIDE && choices.board_side <= MAX_SIDE ? choices.board_side : DEFAULT_SIDE;
  choices.board_side = MIN_SIDE + (side - MIN_SIDE + step + (MAX_SIDE - MIN_SIDE + 1)) % (MAX_SIDE - MIN_SIDE + 1);
  choices.size_chosen = 1;
}

bool looks_like_code(const std::string &text) {
  deal_code code;
  return read_deal_code(text, code);
}

// Switches act at once and the menu stays, to show what changed; actions the screen itself carries
// out are handed to it as the press of their key, and the menu closes for the screen to play them.
void act(int action) {
  click();
  switch (action) {
    case ACTION_SOUND: SetSoundMute(!GetSoundMute()); return;
    case ACTION_FULL_SCREEN: ToggleFullScreen(); return;
    case ACTION_KEYS: game_menu.showing_keys = 1; return;
    case ACTION_BOARD_SIZE: change_board_size(1); return;
    case ACTION_STRIP: choices.show_strip = !choices.show_strip; return;
    case ACTION_NUMBERS: choices.tile_numbers = !choices.tile_numbers; return;
    case ACTION_REDUCE_MOTION:
      choices.reduce_motion = !choices.reduce_motion;
      choices.reduce_motion_chosen = 1;
      return;
    case ACTION_ARROWS: choices.arrows_move_gap = !choices.arrows_move_gap; return;
    case ACTION_PLAY_CODE:
      // A code on the clipboard is taken at once; without one the row becomes a box to type it in.
      if (std::string text; PasteText(text) == 0 && looks_like_code(text)) {
        close_game_menu();
        take_deal_code(text);
        return;
      }
      game_menu.entering_code = 1;
      game_menu.code_typed.clear();
      SetTextEntry(1);
      return;
    default: break;
  }
  close_game_menu();
  switch (action) {
    case ACTION_QUIT: PostKeyPress(KEY_ESCAPE); break;
    case ACTION_PICTURE_FOLDER: ShowFolder(PICTURE_FOLDER); break;
    case ACTION_UNDO: PostKeyPress(KEY_BACKSPACE); break;
    case ACTION_STEP: PostKeyPress(KEY_S); break;
    case ACTION_NEW_DEAL: PostKeyPress(KEY_N); break;
    case ACTION_BACK_TO_LIST: back_to_list(); break;
    case ACTION_TODAYS_PUZZLE:
      if (choose_todays_puzzle()) ask_for_chosen_game();
      break;
    case ACTION_COPY_CODE: copy_deal_code(); break;
    case ACTION_SHARE_RESULT: share_todays_result(); break;
    default: break;
  }
}

bool any_key_just_pressed() {
  for (int k = 0; k < 256; ++k) {
    if (key_just_pressed(k)) return true;
  }
  return false;
}

void update_keys_view() {
  if (key_just_pressed(KEY_ESCAPE) || mouse_right_just_pressed()) {
    close_game_menu();
  } else if (any_key_just_pressed() || mouse_left_just_pressed()) {
    click();
    game_menu.showing_keys = 0;
  }
}

// Letters, digits and hyphens, as far as a code runs; Return takes it, Escape leaves the box.
void update_code_entry() {
  for (char c : TakeTypedText()) {
    const bool wanted = std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    if (wanted && game_menu.code_typed.size() < 16) game_menu.code_typed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (key_repeat_pulse(KEY_BACKSPACE) && !game_menu.code_typed.empty()) game_menu.code_typed.pop_back();
  if (key_just_pressed(KEY_ESCAPE) || mouse_right_just_pressed()) {
    game_menu.entering_code = 0;
    SetTextEntry(0);
  } else if (key_just_pressed(KEY_RETURN) && take_deal_code(game_menu.code_typed)) {
    click();
    close_game_menu();
  }
}

void update_items() {
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  const menu_place place = (game_menu.place_of ? game_menu.place_of : classic_menu_place)(game_menu.item_count);
  const int pointed = menu_item_at(place, game_menu.item_count, x, y);
  if (pointed >= 0) game_menu.cursor = pointed;
  if (key_repeat_pulse(KEY_DOWN)) game_menu.cursor = (game_menu.cursor + 1) % game_menu.item_count;
  if (key_repeat_pulse(KEY_UP)) game_menu.cursor = (game_menu.cursor + game_menu.item_count - 1) % game_menu.item_count;
  const int current = game_menu.items[game_menu.cursor];
  if (current == ACTION_BOARD_SIZE && (key_repeat_pulse(KEY_LEFT) || key_repeat_pulse(KEY_RIGHT))) {
    click();
    change_board_size(key_repeat_pulse(KEY_LEFT) ? -1 : 1);
    return;
  }
  if (key_just_pressed(KEY_X) || key_just_pressed(KEY_ESCAPE) || key_just_pressed(KEY_TAB) ||
      key_just_pressed(KEY_F1) || mouse_right_just_pressed()) {
    close_game_menu();
    return;
  }
  if (mouse_left_just_pressed()) {
    if (pointed >= 0) {
      act(current);
    } else if (!within_menu_box(place, x, y)) {
      close_game_menu();
    }
    return;
  }
  if (key_just_pressed(KEY_Z) || key_just_pressed(KEY_RETURN)) act(current);
}

}  // namespace

menu_place classic_menu_place(int rows) {
  return {MENU_LEFT, menu_top(rows), MENU_RIGHT, menu_bottom(rows), menu_row_top(rows, 0), MENU_ROW_HEIGHT,
          MENU_LEFT + 16, MENU_RIGHT - 16};
}

bool update_game_menu() {
  const bool asked = long_press() || key_just_pressed(KEY_TAB) || key_just_pressed(KEY_F1) || mouse_right_just_pressed();
  if (!menu_serves(func_state)) {
    if (game_menu.open) close_game_menu();
    return false;
  }
  if (!game_menu.open) {
    if (!asked) return false;
    open_menu(func_state);
    return true;
  }
  if (game_menu.entering_code) {
    update_code_entry();
  } else if (game_menu.showing_keys) {
    update_keys_view();
  } else {
    update_items();
  }
  return true;
}

void close_game_menu() {
  if (!game_menu.open) return;
  resume_clock();
  game_menu.open = 0;
  game_menu.showing_keys = 0;
  if (game_menu.entering_code) SetTextEntry(0);
  game_menu.entering_code = 0;
  // A click that closed the menu is no click on the screen under it.
  ignore_left_button_until_released();
}

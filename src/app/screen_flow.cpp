// screen_flow.cpp — the screens' moves from one to the next, the same under every layout.
#include "app/screen_flow.h"

#include <vector>

#include "app/catalogue.h"
#include "app/deal_codes.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/states.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "menus/game_menu.h"
#include "menus/menus.h"
#include "platform/platform.h"

void take_picture_folder_news() {
  std::vector<int> new_index_of;
  int first_dropped = -1;
  if (!refresh_pictures(new_index_of, first_dropped)) return;
  follow_refreshed_list(new_index_of);
  if (first_dropped >= 0) point_at_entry(first_dropped);
}

void return_to_title() {
  close_game_menu();
  keep_game_at_exit();
  // The next deal expects the board laid out solved, as a finished game leaves it.
  if (func_state == STATE_PLAY) lay_out_board(board_side());
  reset_menu();
  apply_settings();
  menu.phase = PHASE_BROWSING;
  menu.start_waiting = 0;
  menu.pointer_target = TARGET_NONE;
  func_state = STATE_TITLE;
}

// A game never starts on a half-made board: while the picture is still being decoded the start
// waits for it, until the choice is dropped (X, a page turn).
void start_chosen_game(bool asked) {
  if (menu.phase != PHASE_CHOSEN || chosen_picture_unreadable()) {
    menu.start_waiting = 0;
    return;
  }
  if (asked) menu.start_waiting = 1;
  if (!menu.start_waiting || chosen_picture_pending()) return;
  menu.start_waiting = 0;
  menu.phase = PHASE_BROWSING;
  menu.pointer_target = TARGET_NONE;
  func_state = STATE_SHUFFLE;
}

void ask_for_chosen_game() { menu.start_waiting = 1; }

// A deal brought by the player (a code, today's puzzle) comes before a game left unfinished.
void deal_or_resume() {
  OfferShareText(nullptr, nullptr);
  if (deal_waiting_game()) {
    keep_game_of_chosen_picture();
  } else if (!resume_unfinished_game()) {
    shuffle_board();
  }
  func_state = STATE_PLAY;
}

void play_game(int board_x, int board_y) {
  update_board_strip();
  if (key_just_pressed(KEY_N)) deal_again();
  update_moves_at(board_x, board_y);
  check_completion();
  if (func_state == STATE_RESULT) {
    record_finished_game();
    record_todays_puzzle();
  } else {
    keep_unfinished_game();
  }
}

void step_result(bool pressed) {
  if (!pressed) return;
  if (menu.phase == PHASE_CONGRATULATION) {
    menu.phase = PHASE_NOTICE;
  } else if (menu.phase == PHASE_NOTICE) {
    func_state = STATE_SELECTION;
    menu.phase = PHASE_BROWSING;
  } else {
    menu.phase = PHASE_CONGRATULATION;
  }
}

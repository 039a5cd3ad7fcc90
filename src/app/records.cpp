// records.cpp — every record of the game put back to its state at program start.
//
// The shipped game runs once per process and never calls this; the tests, the replay tool and the
// benchmarks run the game many times in one process, each run from the records a fresh start has.
#include <algorithm>
#include <iterator>

#include "app/app.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/gestures.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/spoken_words.h"
#include "app/states.h"
#include "board/board.h"
#include "board/solver.h"
#include "menus/feedback.h"
#include "menus/game_menu.h"
#include "menus/menus.h"
#include "phone/phone.h"

void reset_game_records() {
  func_state = 0;
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  mouse_left_hold = 0;
  mouse_right_hold = 0;
  left_button_ignored = false;
  game_menu = {};
  choices = {};
  feedback = {};
  gesture = {};
  menu = {};
  board = {};
  picture_names.clear();
  picture_count = 0;
  picture_tiles.clear();
  picture_cuts.clear();
  picture_hashes.clear();
  settings = settings_record{};
  bests.clear();
  kept_game = kept_game_record{};
  finish = finish_record{};
  solver = solver_record{};
  reset_phone_records();
  reset_spoken_words();
}

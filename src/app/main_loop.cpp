// main_loop.cpp — start-up, the frame loop over the screen states, and shut-down.
#include <iterator>
#include <vector>

#include "app/app.h"
#include "app/assets.h"
#include "app/catalogue.h"
#include "app/deal_codes.h"
#include "app/gestures.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/screen_flow.h"
#include "app/spoken_words.h"
#include "app/states.h"
#include "app/texts.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "menus/feedback.h"
#include "menus/game_menu.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_widgets.h"
#include "platform/platform.h"

int func_state;

namespace {

void run_startup() {
  scan_pictures();
  load_assets();
  reset_menu();
  apply_settings();
  start_feedback();
  load_bests();
  load_puzzle_days();
  take_start_options();
  setup_board();
  func_state = STATE_TITLE;
}

void run_title() {
  take_picture_folder_news();
  update_title();
  draw_title();
}

// A chosen picture starts its game on Z, or on a click while the pointer rests on the OK button,
// or on a click that lands on it: a tap moves the pointer and clicks in one pass, before the list
// has seen the pointer there.
void run_selection() {
  take_picture_folder_news();
  const bool clicked = mouse_left_down() && menu.pointer_target == TARGET_OK_BUTTON;
  const bool tapped = mouse_left_just_pressed() && pointer_on_ok_button();
  start_chosen_game(key_just_pressed(KEY_Z) || clicked || tapped);
  update_selection();
  draw_selection();
}

void run_shuffle() { deal_or_resume(); }

void draw_play() {
  draw_board_tiles();
  draw_board_grid();
  draw_board_numbers();
  draw_board_strip();
  draw_menu_hint();
}

void run_play() {
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  play_game(x, y);
  draw_play();
}

// The button counts in the pass it goes down, as Z does: read as a level, one ordinary click would
// step through two or three messages, and the click that completed the board, still held, through
// more.
void run_result() {
  update_board_strip();
  draw_result();
  step_result(key_just_pressed(KEY_Z) || mouse_left_just_pressed());
}

// Each screen's pass, and its drawing alone for a pass in which the game's menu has the input and
// the screen stands still under it: in the classic layout, and in the phone's.
struct state_row {
  int state;
  void (*run)();
  void (*draw)();
  void (*phone_run)();
  void (*phone_draw)();
};

constexpr state_row dispatch_table[] = {
    {STATE_STARTUP, run_startup, nullptr, run_startup, nullptr},
    {STATE_TITLE, run_title, draw_title, phone_title_pass, draw_phone_title},
    {STATE_SELECTION, run_selection, draw_selection, phone_pictures_pass, draw_phone_pictures},
    {STATE_SHUFFLE, run_shuffle, nullptr, phone_shuffle_pass, nullptr},
    {STATE_PLAY, run_play, draw_play, phone_play_pass, draw_phone_play},
    {STATE_RESULT, run_result, draw_result, phone_result_pass, draw_phone_result},
};

void run_current_state(bool under_menu, bool phone_layout) {
  const int state = func_state;
  for (const state_row &row : dispatch_table) {
    if (row.state != state) continue;
    void (*const run)() = phone_layout ? row.phone_run : row.run;
    void (*const draw)() = phone_layout ? row.phone_draw : row.draw;
    if (!under_menu) {
      run();
    } else if (draw) {
      draw();
    }
    return;
  }
  PrintDebugText("%s\n", TranslateText(TEXT_UNKNOWN_STATE));
}

}  // namespace

int run_game() {
  SetMainWindowText("Tilora");
  SetWindowIconId(101);
  load_settings();
  ChangeWindowMode(settings.full_screen ? 0 : 1);
  SetGameTexts(GAME_TEXTS, static_cast<int>(std::size(GAME_TEXTS)));
  if (StartPlatform() == -1) return -1;
  if (SetDrawTarget(DRAW_TARGET_BACK) != 0) {
    ShutPlatform();
    return -1;
  }

  while (ProcessWindowMessages() == 0 && ClearDrawTarget() == 0) {
    sample_keyboard();
    // The layout follows the window before anything reads the pointer; the start is the classic's.
    const bool phone_pass = update_phone_layout();
    const bool menu_pass = update_game_menu();
    if (!menu_pass && !phone_pass) update_gestures();
    if (!menu_pass) update_deal_keys();
    run_current_state(menu_pass, phone_pass);
    if (phone_pass) {
      release_phone_fonts();
      draw_phone_menu();
    } else {
      draw_game_menu();
    }
    update_feedback();
    if (phone_pass) {
      draw_phone_notice();
    } else {
      draw_feedback();
    }
    if (func_state != STATE_STARTUP) keep_settings();
    if (!menu_pass && key_just_pressed(KEY_ESCAPE)) {
      if (CanEndProgram()) break;
      return_to_title();
    }
    update_spoken_words();
    PresentFrame();
  }

  keep_game_at_exit();
  FlushDataFiles();
  ShutPlatform();
  return 0;
}

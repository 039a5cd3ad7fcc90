// main_loop.cpp — start-up, the frame loop over the screen states, and shut-down.
#include <iterator>
#include <vector>

#include "app/app.h"
#include "app/gestures.h"
#include "app/progress.h"
#include "board/board.h"
#include "menus/feedback.h"
#include "menus/game_menu.h"
#include "menus/menus.h"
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
  setup_board();
  func_state = STATE_TITLE;
}

// Pictures that came into or left the folder are listed while the title or the list is shown; a
// game under way keeps the list it started from.
void take_picture_folder_news() {
  std::vector<int> new_index_of;
  int first_dropped = -1;
  if (!refresh_pictures(new_index_of, first_dropped)) return;
  follow_refreshed_list(new_index_of);
  if (first_dropped >= 0) point_at_entry(first_dropped);
}

// Where the game cannot end itself (a page in a browser), Escape leaves a game as ending would,
// kept to be resumed, and the title shows again with the menu as a start sets it.
void return_to_title() {
  close_game_menu();
  keep_game_at_exit();
  // The next deal expects the board laid out solved, as a finished game leaves it.
  if (func_state == STATE_PLAY) lay_out_board(board_side());
  reset_menu();
  apply_settings();
  menu.phase = 0;
  menu.start_waiting = 0;
  menu.pointer_target = TARGET_NONE;
  func_state = STATE_TITLE;
}

void run_title() {
  take_picture_folder_news();
  update_title();
  draw_title();
}

// A chosen picture starts its game on Z, or on a click while the pointer rests on the OK button,
// or on a click that lands on it: a tap moves the pointer and clicks in one pass, before the list
// has seen the pointer there. A game never starts on a half-made board: while the picture is still
// being decoded the start waits for it, pass by pass, until the choice is dropped (X, a page turn).
// A picture that cannot be read starts no game at all.
void start_game_if_confirmed() {
  if (menu.phase != 1 || chosen_picture_unreadable()) {
    menu.start_waiting = 0;
    return;
  }
  const bool clicked = mouse_left_down() && menu.pointer_target == TARGET_OK_BUTTON;
  const bool tapped = mouse_left_just_pressed() && pointer_on_ok_button();
  if (key_just_pressed(KEY_Z) || clicked || tapped) menu.start_waiting = 1;
  if (!menu.start_waiting || chosen_picture_pending()) return;
  menu.start_waiting = 0;
  menu.phase = 0;
  menu.pointer_target = TARGET_NONE;
  func_state = STATE_SHUFFLE;
}

void run_selection() {
  take_picture_folder_news();
  start_game_if_confirmed();
  update_selection();
  draw_selection();
}

void run_shuffle() {
  if (!resume_unfinished_game()) shuffle_board();
  func_state = STATE_PLAY;
}

void draw_play() {
  draw_board_tiles();
  draw_board_grid();
  draw_board_numbers();
  draw_board_strip();
  draw_menu_hint();
}

void run_play() {
  update_board_strip();
  if (key_just_pressed(KEY_N)) deal_again();
  update_moves();
  check_completion();
  if (func_state == STATE_RESULT) {
    record_finished_game();
  } else {
    keep_unfinished_game();
  }
  draw_play();
}

// Each press on the result screen shows the next message; the third leads back to the list. The
// button counts in the pass it goes down, as Z does: read as a level, one ordinary click would step
// through two or three messages, and the click that completed the board, still held, through more.
void step_result() {
  if (!key_just_pressed(KEY_Z) && !mouse_left_just_pressed()) return;
  if (menu.phase == 3) {
    menu.phase = 4;
  } else if (menu.phase == 4) {
    func_state = STATE_SELECTION;
    menu.phase = 0;
  } else {
    menu.phase = 3;
  }
}

void run_result() {
  update_board_strip();
  draw_result();
  step_result();
}

// Each screen's pass, and its drawing alone for a pass in which the game's menu has the input and
// the screen stands still under it.
struct state_row {
  int state;
  void (*run)();
  void (*draw)();
};

constexpr state_row dispatch_table[] = {
    {STATE_STARTUP, run_startup, nullptr},         {STATE_TITLE, run_title, draw_title},
    {STATE_SELECTION, run_selection, draw_selection}, {STATE_SHUFFLE, run_shuffle, nullptr},
    {STATE_PLAY, run_play, draw_play},             {STATE_RESULT, run_result, draw_result},
};

void run_current_state(bool under_menu) {
  const int state = func_state;
  for (const state_row &row : dispatch_table) {
    if (row.state != state) continue;
    if (!under_menu) {
      row.run();
    } else if (row.draw) {
      row.draw();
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
    const bool menu_pass = update_game_menu();
    if (!menu_pass) update_gestures();
    run_current_state(menu_pass);
    draw_game_menu();
    update_feedback();
    draw_feedback();
    if (func_state != STATE_STARTUP) keep_settings();
    if (!menu_pass && key_just_pressed(KEY_ESCAPE)) {
      if (CanEndProgram()) break;
      return_to_title();
    }
    PresentFrame();
  }

  keep_game_at_exit();
  FlushDataFiles();
  ShutPlatform();
  return 0;
}

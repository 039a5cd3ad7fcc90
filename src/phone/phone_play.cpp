// phone_play.cpp — a game on a phone: the board as large as fits, the moves and time always shown, buttons for undo, a step, a new deal and the menu; tiles slid by tap, swipe and drag.
#include "app/gestures.h"
#include "app/screen_flow.h"
#include "app/texts.h"
#include "board/board.h"
#include "phone/phone.h"
#include "phone/phone_board.h"
#include "phone/phone_widgets.h"
#include "platform/platform.h"

namespace {

enum { BUTTON_UNDO, BUTTON_STEP, BUTTON_DEAL, BUTTON_MENU, BUTTONS };

// The buttons do what their keys do, so that every way of playing goes through the same moves.
void press_buttons(const phone_board_layout &layout) {
  constexpr int keys[BUTTONS] = {KEY_BACKSPACE, KEY_S, KEY_N, KEY_F1};
  for (int k = 0; k < BUTTONS; ++k) {
    if (phone_pressed(layout.buttons[k])) PostKeyPress(keys[k]);
  }
}

const char *button_label(int k) {
  switch (k) {
    case BUTTON_UNDO: return TEXT_UNDO;
    case BUTTON_STEP: return TEXT_PHONE_STEP;
    case BUTTON_DEAL: return TEXT_PHONE_NEW_DEAL;
    default: return TEXT_MENU;
  }
}

}  // namespace

void update_phone_play() {
  const phone_board_layout layout = lay_out_phone_board(BUTTONS);
  press_buttons(layout);
  const phone_rect &on = layout.board;
  follow_board_swipe(on.x, on.y, on.w, on.h);
  int x = 0, y = 0, board_x = -1, board_y = -1;
  phone_pointer(&x, &y);
  board_point(layout.board, x, y, &board_x, &board_y);
  play_game(board_x, board_y);
}

void draw_phone_play() {
  const phone_board_layout layout = lay_out_phone_board(BUTTONS);
  draw_phone_figures(layout.figures, false);
  draw_phone_tiles(layout.board, false);
  for (int k = 0; k < layout.button_count; ++k) draw_phone_button(layout.buttons[k], TranslateText(button_label(k)));
}

// phone_result.cpp — a finished game on a phone: the whole picture, the congratulation, the moves, time and best, another deal of the picture or back to the pictures.
#include "app/states.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_board.h"
#include "phone/phone_widgets.h"
#include "platform/platform.h"

void update_phone_result() {
  const phone_board_layout layout = lay_out_phone_board(2);
  if (phone_pressed(layout.buttons[0])) {
    // The finished board lies solved: the next deal shuffles it, as a new game of the picture does.
    func_state = STATE_SHUFFLE;
    menu.phase = PHASE_BROWSING;
  } else if (phone_pressed(layout.buttons[1])) {
    func_state = STATE_SELECTION;
    menu.phase = PHASE_BROWSING;
  }
}

void draw_phone_result() {
  const phone_board_layout layout = lay_out_phone_board(2);
  draw_phone_figures(layout.figures, true);
  draw_phone_tiles(layout.board, true);
  const phone_rect banner{layout.board.x, layout.board.y + layout.board.h / 2 - css(28), layout.board.w, css(56)};
  DrawFilledBox(banner.x, banner.y, banner.x + banner.w, banner.y + banner.h, MakeColor(252, 250, 236));
  draw_phone_text_centred(banner, PHONE_TEXT + 8, MakeColor(200, 0, 200), TranslateText(TEXT_CONGRATULATION));
  draw_phone_button(layout.buttons[0], TranslateText(TEXT_PHONE_AGAIN));
  draw_phone_button(layout.buttons[1], TranslateText(TEXT_PHONE_PICTURES));
}

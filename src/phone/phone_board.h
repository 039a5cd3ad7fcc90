// phone_board.h — the board on a phone: where it stands on the screen, the game's board drawn there at the screen's pixels, and the buttons beside it.
#pragma once

#include "phone/phone_widgets.h"

// The play and result screens' parts: the board as large as fits (keeping the picture's 4:3), the
// figures above it, and a row of buttons below it (beside it, to the right, in landscape).
struct phone_board_layout {
  phone_rect figures;
  phone_rect board;
  phone_rect buttons[4];
  int button_count;
};
phone_board_layout lay_out_phone_board(int button_count);

// A point of the screen in the classic board's 640 x 480 pixels; -1, -1 off the board.
void board_point(const phone_rect &board, int x, int y, int *board_x, int *board_y);
// The tiles as the game's board holds them (gliding ones where they glide), scaled into `board`;
// the gap too, as the finished picture shows it, when `whole`.
void draw_phone_tiles(const phone_rect &place, bool whole);
// The tiles' numbers, shown while H is held or always when the player chose them.
void draw_phone_numbers(const phone_rect &place);
// The moves and the time (and the bests, with `bests`), centred in the rectangle.
void draw_phone_figures(const phone_rect &figures, bool bests);

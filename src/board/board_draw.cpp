// board_draw.cpp — the play screen: the tiles of the occupied cells, the black grid over them, the numbers hint.
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/input.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

void draw_board_tiles() {
  const int picture = menu.selected_picture;
  // A picture number outside the table has no tiles; reading past it would draw garbage handles.
  if (!picture_group_exists(picture)) return;
  for (const board_cell &cell : board.cells) {
    if (cell.is_wall != 0 || cell.occupied != 1) continue;
    DrawImage(cell.x, cell.y, tile_image(picture, board_side(), cell.tile), 0);
  }
}

// Drawn after the tiles, so each line covers the first column or row of the tiles beyond it; the
// screen's outer edges get no line.
void draw_board_grid() {
  const int black = MakeColor(0, 0, 0);
  for (int k = 1; k < board_side(); ++k) DrawLine(cut_edge(640, k), 0, cut_edge(640, k), 480, black, 1);
  for (int k = 1; k < board_side(); ++k) DrawLine(0, cut_edge(480, k), 640, cut_edge(480, k), black, 1);
}

namespace {

// The badge of the numbers hint: a dark box just inside a tile's top-left corner, clear of the grid
// line, with the number in white; legible on any picture, small enough to leave the tile visible.
constexpr int BADGE_INSET = 4;
constexpr int BADGE_WIDTH = 24;
constexpr int BADGE_HEIGHT = 18;
constexpr int BADGE_FONT_SIZE = 14;
constexpr int BADGE_DIGIT_WIDTH = BADGE_FONT_SIZE / 2;  // the default face's digits are half width

}  // namespace

void draw_board_numbers() {
  if (key_hold[KEY_H] == 0 && !choices.tile_numbers) return;
  const int box = MakeColor(24, 24, 24);
  const int ink = MakeColor(255, 255, 255);
  const int font = CreateFontToHandle(nullptr, BADGE_FONT_SIZE, 7, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  for (const board_cell &cell : board.cells) {
    if (cell.is_wall != 0 || cell.occupied != 1) continue;
    const int left = cell.x + BADGE_INSET, top = cell.y + BADGE_INSET;
    for (int row = 0; row < BADGE_HEIGHT; ++row) {
      DrawLine(left, top + row, left + BADGE_WIDTH, top + row, box, 1);
    }
    const int digits = cell.tile >= 10 ? 2 : 1;
    DrawFormatTextToHandle(left + (BADGE_WIDTH - digits * BADGE_DIGIT_WIDTH) / 2, top + 2, ink, font, "%d",
                           cell.tile);
  }
  DeleteFontToHandle(font);
}

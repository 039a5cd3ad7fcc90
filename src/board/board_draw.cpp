// board_draw.cpp — the play screen: the tiles of the occupied cells and the black grid over them.
#include "app/app.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

void draw_board_tiles() {
  const int picture = menu.selected_picture;
  // A picture number outside the table has no tiles; reading past it would draw garbage handles.
  if (!picture_group_exists(picture)) return;
  for (const board_cell &cell : board.cells) {
    if (cell.is_wall != 0 || cell.occupied != 1) continue;
    if (cell.tile < 0 || cell.tile >= TILES_PER_PICTURE) continue;
    DrawImage(cell.x, cell.y, picture_tiles[picture][cell.tile], 0);
  }
}

// Drawn after the tiles, so each line covers the first column or row of the tiles beyond it; the
// screen's outer edges get no line.
void draw_board_grid() {
  const int black = MakeColor(0, 0, 0);
  for (int x = TILE_WIDTH; x < INTERIOR_SIDE * TILE_WIDTH; x += TILE_WIDTH) {
    DrawLine(x, 0, x, INTERIOR_SIDE * TILE_HEIGHT, black, 1);
  }
  for (int y = TILE_HEIGHT; y < INTERIOR_SIDE * TILE_HEIGHT; y += TILE_HEIGHT) {
    DrawLine(0, y, INTERIOR_SIDE * TILE_WIDTH, y, black, 1);
  }
}

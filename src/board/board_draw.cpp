// board_draw.cpp — the play screen: the tiles of the occupied cells and the black grid over them.
#include "board/board.h"

void draw_board_tiles() {}
void draw_board_grid() {}

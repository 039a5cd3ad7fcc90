// board.cpp — the board's cells, their setup, the deal, the moves and the completion test.
#include "board/board.h"

#include "app/app.h"

board_record board;

void setup_board() {}
void shuffle_board() {}
void update_moves() {}
bool tiles_at_rest() { return true; }
void check_completion() {}

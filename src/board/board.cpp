// board.cpp — the board's cells, their setup, the deal, the moves and the completion test.
#include "board/board.h"

#include <utility>

#include "app/app.h"
#include "platform/platform.h"

board_record board;

namespace {

// Cell index of each interior number: interior cells are always visited in this order.
constexpr int interior_cell[INTERIOR_CELLS] = {7, 8, 9, 10, 13, 14, 15, 16, 19, 20, 21, 22, 25, 26, 27, 28};

// The two cells whose exchange turns an odd deal even; neither is the gap's home.
constexpr int PARITY_CELL_A = 27;
constexpr int PARITY_CELL_B = 28;

struct arrow_key {
  int scan_code;
  int code;
  int source_offset;  // from the gap to the cell whose tile travels into it
};

// Their order is the order of precedence when several arrows are pressed in one pass.
constexpr arrow_key arrows[] = {
    {KEY_UP, MOVE_UP, BOARD_SIDE},
    {KEY_RIGHT, MOVE_RIGHT, -1},
    {KEY_DOWN, MOVE_DOWN, -BOARD_SIDE},
    {KEY_LEFT, MOVE_LEFT, 1},
};

bool is_interior(int cell) {
  const int row = cell / BOARD_SIDE, column = cell % BOARD_SIDE;
  return cell >= 0 && cell < BOARD_CELLS && row >= 1 && row <= INTERIOR_SIDE && column >= 1 &&
         column <= INTERIOR_SIDE;
}

// -1 unless the first unoccupied cell is an interior one: a board never set up has no neighbours to read.
int find_gap() {
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    if (board.cells[cell].occupied == 0) return is_interior(cell) ? cell : -1;
  }
  return -1;
}

bool interior_tiles_form_odd_permutation() {
  bool seen[INTERIOR_CELLS] = {};
  int cycles = 0;
  for (int start = 0; start < INTERIOR_CELLS; ++start) {
    if (seen[start]) continue;
    ++cycles;
    for (int n = start; !seen[n]; n = board.cells[interior_cell[n]].tile) seen[n] = true;
  }
  return (INTERIOR_CELLS - cycles) % 2 == 1;
}

bool rest_around(int gap) {
  const int cells[] = {gap, gap - BOARD_SIDE, gap + 1, gap + BOARD_SIDE, gap - 1};
  for (int cell : cells) {
    if (board.cells[cell].x % TILE_WIDTH != 0 || board.cells[cell].y % TILE_HEIGHT != 0) return false;
  }
  return true;
}

}  // namespace

void setup_board() {
  for (int n = 0; n < INTERIOR_CELLS; ++n) {
    board_cell &cell = board.cells[interior_cell[n]];
    cell.x = TILE_WIDTH * (n % INTERIOR_SIDE);
    cell.y = TILE_HEIGHT * (n / INTERIOR_SIDE);
    cell.move_dir = MOVE_NONE;
    cell.is_wall = 0;
    cell.occupied = 1;
  }
  board.cells[GAP_HOME].occupied = 0;
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    if (is_interior(cell)) continue;
    board.cells[cell].is_wall = 1;
    board.cells[cell].occupied = 1;
  }
  for (int n = 0; n < INTERIOR_CELLS; ++n) board.cells[interior_cell[n]].tile = n;
  board.moving_cell = GAP_HOME;
}

// Every solvable arrangement comes out equally likely: each draw covers only the places not yet
// settled (drawing over all 16 every time favours some orders), and since the gap ends in its home
// cell, a deal is solvable exactly when its permutation is even, so an odd one is made even by one
// exchange away from the gap. That exchange pairs the odd deals one to one with the even ones.
void shuffle_board() {
  int deck[INTERIOR_CELLS];
  for (int k = 0; k < INTERIOR_CELLS; ++k) deck[k] = k;
  for (int i = INTERIOR_CELLS - 1; i >= 1; --i) {
    int r = RandomInt(i);
    if (r < 0 || r > i) r = i;  // a draw out of range must never reach outside the deck
    std::swap(deck[i], deck[r]);
  }
  for (int n = 0; n < INTERIOR_CELLS; ++n) board.cells[interior_cell[n]].tile = deck[n];
  for (int n = 0; n < INTERIOR_CELLS; ++n) {
    if (deck[n] == 0) std::swap(board.cells[interior_cell[n]].tile, board.cells[GAP_HOME].tile);
  }
  if (interior_tiles_form_odd_permutation()) {
    std::swap(board.cells[PARITY_CELL_A].tile, board.cells[PARITY_CELL_B].tile);
  }
}

// Moves show at once, so no drawing position ever leaves its home and this gate never closes; it
// stays so that a sliding display can hold the arrows back until its slide has ended.
bool tiles_at_rest() {
  const int gap = find_gap();
  return gap < 0 || rest_around(gap);
}

void update_moves() {
  const int gap = find_gap();
  if (gap < 0 || !rest_around(gap)) return;
  const arrow_key *pressed = nullptr;
  for (const arrow_key &arrow : arrows) {
    if (key_just_pressed(arrow.scan_code)) {
      pressed = &arrow;
      break;
    }
  }
  if (!pressed) return;

  const int source = gap + pressed->source_offset;
  for (const arrow_key &arrow : arrows) board.cells[gap + arrow.source_offset].move_dir = MOVE_NONE;
  // A refused move still clears the codes around the gap, the wall's own included.
  if (board.cells[source].is_wall) return;

  // A sliding display would now step the drawing positions of moving_cell and the source one pixel
  // each, in opposite directions; with moves shown at once they are the same cell, so nothing moves.
  board.cells[source].move_dir = pressed->code;
  std::swap(board.cells[gap].tile, board.cells[source].tile);
  board.cells[gap].occupied = 1;
  board.cells[source].occupied = 0;
  board.moving_cell = source;
}

// The gap counts like any cell: holding tile 0, it is at home only in the top-left cell.
void check_completion() {
  int at_home = 0;
  for (int n = 0; n < INTERIOR_CELLS; ++n) {
    if (board.cells[interior_cell[n]].tile == n) ++at_home;
  }
  if (at_home == INTERIOR_CELLS) func_state = STATE_RESULT;
}

// board.cpp — the board's cells, their setup, the deal, the moves by arrow and by click, their glides, and the completion test.
#include "board/board.h"

#include <cstdlib>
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
  move_direction code;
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

int home_x(int cell) { return TILE_WIDTH * (cell % BOARD_SIDE - 1); }
int home_y(int cell) { return TILE_HEIGHT * (cell / BOARD_SIDE - 1); }

const arrow_key *arrow_of(int code) {
  for (const arrow_key &arrow : arrows) {
    if (arrow.code == code) return &arrow;
  }
  return nullptr;
}

// One move as an arrow makes it: the tile beside the gap on the arrow's far side goes into the gap.
// False when that side is the wall; the codes around the gap are cleared either way.
bool slide_into_gap(int gap, const arrow_key &arrow) {
  const int source = gap + arrow.source_offset;
  for (const arrow_key &other : arrows) board.cells[gap + other.source_offset].move_dir = MOVE_NONE;
  // A refused move still clears the codes around the gap, the wall's own included.
  if (board.cells[source].is_wall) return false;
  board.cells[source].move_dir = arrow.code;
  std::swap(board.cells[gap].tile, board.cells[source].tile);
  board.cells[gap].occupied = 1;
  board.cells[source].occupied = 0;
  board.moving_cell = source;
  return true;
}

// How far a gliding tile still is from home after `step` of the glide's passes: easing out, the
// distance left falls with the square of the time left, so the tile starts fast and settles gently.
int glide_distance_left(int step, int cell_size) {
  const int left = GLIDE_PASSES - step;
  return (cell_size * left * left + GLIDE_PASSES * GLIDE_PASSES / 2) / (GLIDE_PASSES * GLIDE_PASSES);
}

// The tiles of the running glide stand in the cells beyond moving_cell along its move_dir (the
// cells they moved into, each one cell on); each is drawn back towards where it came from.
void place_gliding_tiles() {
  const int from = board.moving_cell;
  const arrow_key *arrow = from >= 0 && from < BOARD_CELLS ? arrow_of(board.cells[from].move_dir) : nullptr;
  if (!arrow || board.glide_tiles < 1 || board.glide_tiles > INTERIOR_SIDE - 1) {
    finish_glide();
    return;
  }
  const int step = -arrow->source_offset;  // the way the tiles travel, in cells
  const int dx = step == 1 ? 1 : step == -1 ? -1 : 0;
  const int dy = step == BOARD_SIDE ? 1 : step == -BOARD_SIDE ? -1 : 0;
  const int left_x = glide_distance_left(board.glide_step, TILE_WIDTH);
  const int left_y = glide_distance_left(board.glide_step, TILE_HEIGHT);
  for (int k = 1; k <= board.glide_tiles; ++k) {
    const int cell = from + k * step;
    if (!is_interior(cell)) {
      finish_glide();
      return;
    }
    board.cells[cell].x = home_x(cell) - dx * left_x;
    board.cells[cell].y = home_y(cell) - dy * left_y;
  }
}

// The first of a glide's passes is shown in the pass of the move itself.
void start_glide(int tiles) {
  board.glide_step = 1;
  board.glide_tiles = tiles;
  place_gliding_tiles();
}

void advance_glide() {
  if (board.glide_step == 0) return;
  if (++board.glide_step >= GLIDE_PASSES) {
    finish_glide();
  } else {
    place_gliding_tiles();
  }
}

// A click on a tile in the gap's row or column slides it and every tile between it and the gap
// one cell towards the gap: as many moves, nearest the gap first, each as its arrow would make it.
// A click anywhere else does nothing. True when tiles moved.
bool slide_clicked_line() {
  int x = -1, y = -1;
  GetMousePosition(&x, &y);
  if (x < 0 || y < 0 || x >= INTERIOR_SIDE * TILE_WIDTH || y >= INTERIOR_SIDE * TILE_HEIGHT) return false;
  const int clicked = interior_cell[INTERIOR_SIDE * (y / TILE_HEIGHT) + x / TILE_WIDTH];
  int gap = find_gap();
  if (gap < 0 || clicked == gap) return false;
  const int row_apart = clicked / BOARD_SIDE - gap / BOARD_SIDE;
  const int column_apart = clicked % BOARD_SIDE - gap % BOARD_SIDE;
  if (row_apart != 0 && column_apart != 0) return false;
  const move_direction code = row_apart > 0 ? MOVE_UP : row_apart < 0 ? MOVE_DOWN : column_apart > 0 ? MOVE_LEFT : MOVE_RIGHT;
  const int tiles = row_apart != 0 ? std::abs(row_apart) : std::abs(column_apart);
  const arrow_key &arrow = *arrow_of(code);
  finish_glide();
  for (int k = 0; k < tiles; ++k) {
    slide_into_gap(gap, arrow);
    gap += arrow.source_offset;
  }
  start_glide(tiles);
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
  board.glide_step = 0;
  board.glide_tiles = 0;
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

bool tiles_at_rest() {
  const int gap = find_gap();
  return gap < 0 || rest_around(gap);
}

void finish_glide() {
  for (int n = 0; n < INTERIOR_CELLS; ++n) {
    board.cells[interior_cell[n]].x = home_x(interior_cell[n]);
    board.cells[interior_cell[n]].y = home_y(interior_cell[n]);
  }
  board.glide_step = 0;
  board.glide_tiles = 0;
}

void update_moves() {
  const int gap = find_gap();
  if (gap < 0) return;
  bool acted = false;
  for (const arrow_key &arrow : arrows) {
    if (key_just_pressed(arrow.scan_code)) {
      // A press never waits for a glide: the glide ends at once and the press acts in this pass.
      finish_glide();
      if (slide_into_gap(gap, arrow)) start_glide(1);
      acted = true;
      break;
    }
  }
  if (mouse_left_just_pressed()) acted = slide_clicked_line() || acted;
  if (!acted) advance_glide();
}

// The gap counts like any cell: holding tile 0, it is at home only in the top-left cell.
void check_completion() {
  int at_home = 0;
  for (int n = 0; n < INTERIOR_CELLS; ++n) {
    if (board.cells[interior_cell[n]].tile == n) ++at_home;
  }
  if (at_home == INTERIOR_CELLS) {
    // The result screen follows in the next pass and draws from the drawing positions: the
    // completing move shows its tile at home at once, as it did before moves glided.
    finish_glide();
    func_state = STATE_RESULT;
  }
}
